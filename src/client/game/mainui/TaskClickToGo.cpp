// Click-to-go: the one operation that continues a quest for the player.

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/config/SceneConfig.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TaskRow.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/NoticePort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/StoryPort.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// A window that the quest loop opens, not the player's tap, comes with a tip that says why.
void SayTheLoopOpens(const std::string& what) {
  if (CombatPort::Get().GivesQuestLoopOrders())
    NoticePort::Get().ShowErrorRemind(Language::Format("Task", "QuestLoopOpensTip", what));
}

// Does nothing until the view manager exists. Openness is checked before Open, since afterwards
// the window would count as open and the loop's tip would not appear. The tip takes the name
// listed under OpenLink and falls back to the view name itself.
void OpenView(std::string_view view_name, std::optional<int> index = {}) {
  if (ViewManager::Instance == nullptr) return;
  if (!ViewManager::Instance->IsOpen(view_name))
    SayTheLoopOpens(Language::Find("OpenLink", std::string(view_name)).value_or(std::string(view_name)));
  ViewManager::Instance->Open(view_name, index);
}

// The quest's configured opening; false when it has none.
bool OpenConfigured(const TaskRecord& task) {
  // The result steers OpenOrWalk: false means no opening is configured for the quest and the role
  // walks instead, true means the opening was handled here.
  const std::optional<TaskOpenConfig> config = TaskPort::Get().GetTaskOpenConfig(task.task_id);
  if (!config) return false;
  if (config->op_type == TaskOpenConfig::OpType::OpenView) {
    OpenView(config->open_view_name, TabIndex::Find(config->param));
  } else {
    int data_type = 0;
    try {
      // stoi throws both for text without a leading number and for a number too large for int, and
      // both end in the log line. data_type then stays 0 and is still passed to the quick panel.
      // Text such as "12x" is read as 12 without an error.
      data_type = std::stoi(config->param);
    } catch (const std::exception&) {
      ErrorLog("taskOpenConfig of quest " + std::to_string(task.task_id) + ": param is not a number");
    }
    SayTheLoopOpens(Language::Text("Task", "QuickPanelName"));
    TaskPort::Get().OpenQuickPanel(data_type);
  }
  return true;
}

// Reads the target without a check, so callers must have made sure that the quest has one. The
// quest id is set before the move starts, so that it is in place on arrival.
void Walk(const TaskRecord& task) {
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveTaskId(task.task_id);
  combat.MoveToPos(task.target->scene_id, task.target->x, task.target->y, 1, 0);
}

void OpenOrWalk(const TaskRecord& task) {
  if (!OpenConfigured(task)) Walk(task);
}

// Stops the role and heads for the NPC: selected at once when it stands in the scene, else walked to.
void GoTalk(const TaskRecord& task, int npc_id, int scene_id, int x, int y, bool walk_to_npc) {
  CombatPort& combat = CombatPort::Get();
  ScenePort::Get().StopMainRoleMove();
  // The NPC and quest ids are set before the selection is tried, so they hold on both paths,
  // whether the NPC is picked at once or reached by walking.
  combat.SetMoveParam1(npc_id);
  combat.SetMoveTaskId(task.task_id);
  if (combat.SelectTaskNpc(npc_id)) return;
  combat.SetMoveEndType(MoveEndType::NpcTask);
  if (walk_to_npc) {
    // Only this branch uses the scene and coordinates passed in. The other one goes by the quest's
    // configured opening or its own target, which must therefore exist.
    combat.MoveToPos(scene_id, x, y, 1, 0);
  } else {
    OpenOrWalk(task);
  }
}

// A quest without a target has nothing to continue and is left alone. This check is also what lets
// Walk, reached through OpenOrWalk, read the target freely.
void GoOnUnfinished(const TaskRecord& task) {
  if (!task.target) return;
  const TaskTarget& target = *task.target;
  using T = TaskTargetType;
  switch (static_cast<T>(target.target_type)) {
    case T::Monster:
    case T::OneOfMonsters: MainuiTaskItemReander::OnTaskMonster(task); return;
    case T::Collect:
      // The end type and the id to collect are set first, because OpenOrWalk may start the walk
      // that relies on them.
      CombatPort::Get().SetMoveEndType(MoveEndType::CollectById);
      CombatPort::Get().SetMoveParam1(target.id);
      OpenOrWalk(task);
      return;
    case T::Consume:
    // These two kinds have no click-to-go step while unfinished, so a tap on them does nothing.
    case T::Send: return;
    case T::Dialog:
    case T::recovereyEquip: {
      // A Dialog quest with an NPC talks to that NPC; the quest data's record keeps its own target.
      const int npc_id = target.target_type == static_cast<int>(T::Dialog) && task.npc ? task.npc->id : target.id;
      // The three zeros are placeholders: with walk_to_npc false, GoTalk never reads them.
      GoTalk(task, npc_id, 0, 0, 0, false);
      return;
    }
    case T::EnterGuild: OpenView(ViewName::Guild); return;
    case T::KillBoss: OpenView(ViewName::Boss); return;
    case T::WingLevel: OpenView(ViewName::Wing); return;
    case T::CountEquipStrengthen: OpenView(ViewName::Equipment, TabIndex::equipment_qianghua); return;
    // Target types without a case of their own use the configured opening if there is one, else
    // the walk to the target.
    default: OpenOrWalk(task); return;
  }
}

void OpenNamedView(const std::string& open_view) {
  const size_t hash = open_view.find('#');
  // The text is a view name with an optional tab after '#'. "A#b" opens view A at the tab found
  // for "b". Without '#', find gives npos, substr then takes the whole text, and the index stays
  // empty. Unknown view names are dropped.
  const std::string view = open_view.substr(0, hash);
  if (!ViewName::Contains(view)) return;
  std::optional<int> index;
  if (hash != std::string::npos) index = TabIndex::Find(open_view.substr(hash + 1));
  OpenView(view, index);
}

// The order of the branches matters, as the first match wins. Sub quests are handed in directly
// and daily ones open their window even if the record names an NPC. A Book quest whose dialog is
// already open needs nothing more; with the dialog closed it falls through to the NPC like other
// quests. The configured view is asked for only when there is no NPC.
void GoOnFinished(const TaskRecord& task) {
  const auto type = static_cast<TaskType>(task.task_type);
  if (type == TaskType::Sub) {
    TaskPort::Get().SendConmitSubTaskReq(task.task_id);
  } else if (type == TaskType::EveryDay) {
    OpenView(ViewName::Liveness);
  } else if (type == TaskType::Book && ViewManager::Instance != nullptr &&
             ViewManager::Instance->IsOpen(ViewName::BookTaskNpcDialog)) {
  } else if (task.npc) {
    GoTalk(task, task.npc->id, task.npc->scene_id, task.npc->x, task.npc->y, true);
  } else if (const std::optional<std::string> open_view = TaskPort::Get().GetSpecialQuestsOpenView(task.task_id)) {
    OpenNamedView(*open_view);
  } else {
    Log("Error:task commit npc nil");
  }
}

}  // namespace

// Taps are ignored while a story plays. Every state other than NotComplete takes the finished
// path.
void MainuiTaskItemReander::OnClickTask(const TaskRecord& task) {
  if (StoryPort::Get().GetIsStoring()) return;
  if (task.task_state == TaskState::NotComplete) {
    GoOnUnfinished(task);
  } else {
    GoOnFinished(task);
  }
}

void MainuiTaskItemReander::ContinueTask(const TaskRecord& task) {
  CombatPort::Get().GiveQuestLoopOrders([&task] { OnClickTask(task); });
}

void MainuiTaskItemReander::OnTaskMonster(const TaskRecord& task) {
  if (!task.target || ConfigManager::Instance == nullptr) return;
  const TaskTarget& target = *task.target;
  // An unknown scene ends the hunt before any combat setting is changed.
  const std::shared_ptr<const SceneConfig> scene = ConfigManager::Instance->GetSceneConfig(target.scene_id);
  if (!scene) return;
  CombatPort& combat = CombatPort::Get();
  combat.SetGuajiType(GuajiType::Monster);
  combat.SetGuajiMonsterId(target.id);
  combat.SetMoveTaskId(task.task_id);
  combat.SetMoveParam1(target.id);
  int x = target.x;
  int y = target.y;
  // A zero in either coordinate counts as no position given. The first placement of the monster in
  // the scene then supplies one, 3 right and 4 less in y: a monster at (40, 20) gives (43, 16). If
  // that cell is blocked or the monster is not placed there, the target's own values stay.
  if (x == 0 || y == 0) {
    const auto& monsters = scene->monsters;
    const auto found = std::find_if(monsters.begin(), monsters.end(), [&](const ScenePlacement& m) { return m.id == target.id; });
    if (found != monsters.end() && !ScenePort::Get().IsBlock(found->x + 3, found->y - 4)) {
      x = found->x + 3;
      y = found->y - 4;
    }
  }
  // The hunting field and the end of the walk use the same resolved point, so this must come after
  // the search above.
  combat.SetGuajiHuntField(target.scene_id, x, y);
  combat.SetMoveEndType(MoveEndType::FightByMonsterId);
  combat.MoveToPos(target.scene_id, x, y, 1, 0);
}

}  // namespace ostrel
