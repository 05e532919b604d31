/*
 * Carries the role's quests on without clicks, in two ways. Tick regularly looks at the first row
 * of the task list and acts on it if nothing else occupies the role or the player; OnTaskChange
 * schedules a delayed step for one task that was just added or completed. Both ways lead to
 * world_.do_task, and neither gets there while the player holds the loop. Game state is read
 * through the World callbacks, for which DefaultWorld supplies the live ones, and partly straight
 * from the ports.
 */
#include "client/game/guide/AutoTaskLoop.h"

#include <utility>

#include "client/config/Config.h"
#include "client/game/common/PlayerWindows.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/StoryPort.h"
#include "client/ports/TaskPort.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

const MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

bool IsOpen(std::string_view view_name) {
  return ViewManager::Instance != nullptr && ViewManager::Instance->IsOpen(view_name);
}

}  // namespace

AutoTaskLoop::World AutoTaskLoop::DefaultWorld() {
  return {
      .task_rows = []() -> std::optional<std::vector<TaskRecordPtr>> {
        // No tracker gives nullopt, a tracker without tasks an empty list; Tick does nothing in
        // both cases.
        if (MainuiTask::Instance == nullptr) return std::nullopt;
        return MainuiTask::Instance->GetTaskList();
      },
      // The walks it gives are the loop's own: their talk on arrival stays away from a window that the player
      // opens on the way.
      .do_task =
          [](const TaskRecord& task) {
            // The inner lambda holds the task by reference, so it may run only during this call.
            CombatPort::Get().GiveQuestLoopOrders([&task] { MainuiTaskItemReander::OnClickTask(task); });
          },
      .has_drop = [] { return CombatPort::Get().HasDropToPick(); },
      .is_standing =
          [] {
            const MainRole* role = TheMainRole();
            return role != nullptr && role->IsStand();
          },
      .next_is_running =
          [] {
            const MainRole* role = TheMainRole();
            return role != nullptr && role->NextIsRun();
          },
      .scene_id = [] { return ScenePort::Get().GetSceneId(); },
      .teleport =
          [](int task_id, int scene_id) {
            if (Scene::Instance == nullptr) return;
            if (MainRole* role = Scene::Instance->GetMainRole()) role->MainTaskTelport(task_id, scene_id);
          },
      .is_npc_dialog_open =
          [] {
            return IsOpen(ViewName::NpcDialog) || IsOpen(ViewName::SpecialNpcDialog) ||
                   IsOpen(ViewName::SpecialSpecialDialog) || IsOpen(ViewName::TransmitNpcDialog);
          },
      .close_book_dialog =
          [] {
            if (IsOpen(ViewName::BookTaskNpcDialog))
              ViewManager::Instance->Close(ViewName::BookTaskNpcDialog);
          },
      .is_story_playing = [] { return StoryPort::Get().GetIsStoring(); },
      .is_window_open = IsPlayerWindowOpen,
  };
}

AutoTaskLoop::AutoTaskLoop(World world, std::function<bool()> overlay_open)
    : world_(std::move(world)), overlay_open_(std::move(overlay_open)) {}

void AutoTaskLoop::Tick(double now, int level) {
  if (!is_auto_task_ || held_by_player_ || now - last_task_update_time_ < AutoTimeInterval) return;
  // When the level isn't allowed the loop switches itself off, and Tick doesn't switch it on
  // again.
  if (!LevelAllows(level, AutoTaskLevel)) {
    is_auto_task_ = false;
    return;
  }
  // The time is taken before the checks below, so a blocked tick also waits a full interval for
  // the next try.
  last_task_update_time_ = now;

  if (overlay_open_ && overlay_open_()) return;
  if (!world_.is_standing() || world_.next_is_running()) return;
  if (Config::NotAutoTaskFb(world_.scene_id())) return;
  if (world_.is_npc_dialog_open() || IsWindowOpen()) return;
  const std::optional<std::vector<TaskRecordPtr>> rows = world_.task_rows();
  if (!rows) return;

  const TaskRecordPtr first = rows->empty() ? nullptr : rows->front();
  const bool is_free =
      world_.is_standing() && CombatPort::Get().GetGuajiType() == static_cast<int>(GuajiType::None);
  // Drops hold the quest back unless the role stands with GuajiType::None.
  if (first == nullptr || (world_.has_drop() && !is_free)) return;
  if (world_.is_story_playing()) return;
  const bool unfinished = first->task_state == TaskState::NotComplete;
  if (unfinished && first->target &&
      first->target->target_type == static_cast<int>(TaskTargetType::CountEquipTakeOn)) {
    return;  // Putting equipment on is left to the player.
  }
  if (first->task_type != static_cast<int>(TaskType::Book)) world_.close_book_dialog();
  world_.do_task(*first);
  // A finished task whose NPC is in another scene may also teleport: an NPC in scene 103 with the
  // role in 101 does, if Config::AutoFlyTask allows the task.
  if (!unfinished && Config::AutoFlyTask(first->task_id) && first->npc && first->npc->scene_id > 0 &&
      first->npc->scene_id != world_.scene_id()) {
    world_.teleport(first->task_id, first->npc->scene_id);
  }
}

void AutoTaskLoop::OnTaskChange(std::string_view reason, int task_id, int level) {
  if (reason == "task_list") return;
  TaskRecordPtr task = TaskPort::Get().GetTaskInfo(task_id);
  if (task == nullptr) return;
  const auto type = static_cast<TaskType>(task->task_type);
  if (type == TaskType::Main) {
    // A main task goes on when added or completed; the other kinds below only when completed.
    if (LevelAllows(level, TaskGuideLevel) && (reason == "add" || reason == "complete")) {
      Later(std::move(task), CONTINUE_DELAY);
    }
    return;
  }
  const bool daily = type == TaskType::Day && task_id == DailyTaskType::TYPE_XYCM;
  if (reason == "complete" && (daily || type == TaskType::Book)) Later(std::move(task), CONTINUE_DELAY);
}

void AutoTaskLoop::Later(TaskRecordPtr task, double seconds) {
  if (GlobalTimerQuest == nullptr) return;
  // Spent timers are dropped here, so the list doesn't grow with each step.
  std::erase_if(timers_, [](const Subscription& timer) { return !timer.IsActive(); });
  timers_.push_back(
      GlobalTimerQuest->AddDelayTimer([this, task = std::move(task)] { AutoDoTask(task); }, seconds));
}

void AutoTaskLoop::AutoDoTask(TaskRecordPtr task) {
  if (task == nullptr || held_by_player_) return;
  // Drops come first: with GuajiType::None the role is switched to Auto, and the task is tried
  // again after DROP_RETRY for as long as drops remain.
  if (world_.has_drop()) {
    if (CombatPort::Get().GetGuajiType() == static_cast<int>(GuajiType::None)) {
      CombatPort::Get().SetGuajiType(GuajiType::Auto);
    }
    return Later(std::move(task), DROP_RETRY);
  }
  // Under a window of the player's the quest waits for the ticks, which take it up once the window is closed.
  if (!is_auto_task_ || IsWindowOpen()) return;
  // The old walk and orders are cleared before do_task, since clearing afterwards would cancel
  // what it has just started.
  ScenePort::Get().StopMainRoleMove();
  CombatPort::Get().ClearAllOperate();
  CombatPort::Get().SetGuajiType(GuajiType::None);
  world_.do_task(*task);
}

}  // namespace ostrel
