/*
 * Fakes for the task, combat, scene and team ports, so that tracker tests run without a real game
 * behind them. A test fills public maps and fields, and the getters read them at each call, so a
 * change is seen by the next query. Orders and requests are written down as short texts in calls
 * or simply counted, for the test to compare. Changed data is not announced by itself;
 * FakeTasks::Change() does that as a separate step.
 */
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TaskPort.h"
#include "client/ports/TeamPort.h"
#include "engine/base/Signal.h"

namespace ostrel::test {

// Quest data that a test fills, and tells the tracker of its changes.
class FakeTasks : public TaskPort {
 public:
  // The parameter hides the member of the same name, hence this->accepted below. The returned
  // pointer shares its record with the map, so a test can still change the quest afterwards.
  // Adding an id again to the same group replaces its record, while the two groups can hold the
  // same id side by side.
  TaskRecordPtr Add(int task_id, TaskType type, TaskState state, bool accepted = true) {
    auto task = std::make_shared<TaskRecord>();
    task->task_id = static_cast<uint16_t>(task_id);
    task->task_type = static_cast<uint8_t>(type);
    task->task_state = state;
    task->title = "quest" + std::to_string(task_id);
    (accepted ? this->accepted : acceptable)[task_id] = task;
    return task;
  }
  // Tells the listeners and touches no quest. Alter the maps first, or a listener that reads them
  // during the call sees the old data.
  void Change(std::string_view reason, int task_id = 0) { changes.Emit(reason, task_id); }

  std::vector<TaskRecordPtr> GetTaskList() const override { return Values(accepted); }
  std::vector<TaskRecordPtr> GetAcceptTaskList() const override { return Values(acceptable); }
  // An accepted record wins over an offered one with the same id; null if neither group has it.
  TaskRecordPtr GetTaskInfo(int task_id) const override {
    if (auto found = GetTaskByTaskId(task_id)) return found;
    const auto found = acceptable.find(task_id);
    return found != acceptable.end() ? found->second : nullptr;
  }
  // Looks among the accepted quests alone, so a quest that is merely offered gives null.
  TaskRecordPtr GetTaskByTaskId(int task_id) const override {
    const auto found = accepted.find(task_id);
    return found != accepted.end() ? found->second : nullptr;
  }
  std::optional<TaskDoCount> GetTaskDoCount(int task_id) const override {
    const auto found = counts.find(task_id);
    return found != counts.end() ? std::optional(found->second) : std::nullopt;
  }
  Subscription ListenerTaskChange(TaskChangeListener listener) override {
    return changes.Connect([listener](std::string_view reason, int task_id) { listener(reason, task_id); });
  }
  bool GetSpecialQuestIsSetTop(int task_id, const std::vector<TaskRecordPtr>&) const override {
    return pinned.contains(task_id);
  }
  // The list comes by value, so erasing changes this copy and leaves the stored maps as they are.
  std::vector<TaskRecordPtr> SetMaterialFuBenTaskView(std::vector<TaskRecordPtr> list) const override {
    if (material_entries_left) return list;
    std::erase_if(list, [](const TaskRecordPtr& t) { return t->task_type == static_cast<int>(TaskType::Material); });
    return list;
  }
  std::optional<std::string> GetSpecialQuestsOpenView(int task_id) const override {
    const auto found = open_views.find(task_id);
    return found != open_views.end() ? std::optional(found->second) : std::nullopt;
  }
  std::optional<TaskOpenConfig> GetTaskOpenConfig(int task_id) const override {
    const auto found = open_configs.find(task_id);
    return found != open_configs.end() ? std::optional(found->second) : std::nullopt;
  }
  void OpenQuickPanel(int data_type) override { calls.push_back(fmt::format("OpenQuickPanel {}", data_type)); }
  void SendConmitSubTaskReq(int task_id) override { calls.push_back(fmt::format("Commit {}", task_id)); }
  // Keeps the first six bytes of the text, which is two Chinese characters of three UTF-8 bytes
  // each, such as 完成; this keeps expected values short. Closing is recorded without text or place.
  void SetTaskTips(const void*, bool open, const std::string& txt, double x, double y) override {
    calls.push_back(open ? fmt::format("Tip {} {} {}", txt.substr(0, 6), x, y) : "Tip closed");
  }

  // Ordered by id, which makes the returned lists the same whatever the order of adding.
  std::map<int, TaskRecordPtr> accepted, acceptable;
  std::map<int, TaskDoCount> counts;
  std::set<int> pinned;
  bool material_entries_left = true;
  std::map<int, std::string> open_views;
  std::map<int, TaskOpenConfig> open_configs;
  std::vector<std::string> calls;
  Signal<std::string_view, int> changes;

 private:
  static std::vector<TaskRecordPtr> Values(const std::map<int, TaskRecordPtr>& tasks) {
    std::vector<TaskRecordPtr> list;
    for (const auto& [id, task] : tasks) list.push_back(task);
    return list;
  }
  // Declared last, so it is constructed after the data above and destroyed before it.
  Binding binding_{*this};
};

// The move-then-act executor, recording the orders it is handed.
class FakeCombat : public CombatPort {
 public:
  int GetGuajiType() const override { return static_cast<int>(guaji_type); }
  // The last argument is not recorded, so a test that depends on it cannot check it here.
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    calls.push_back(fmt::format("MoveToPos {} {} {} {}", scene_id, x, y, range));
  }
  void SetMoveEndType(MoveEndType end_type) override { calls.push_back(fmt::format("EndType {}", static_cast<int>(end_type))); }
  void SetMoveParam1(int id) override { calls.push_back(fmt::format("Param1 {}", id)); }
  void SetMoveTaskId(int task_id) override { calls.push_back(fmt::format("TaskId {}", task_id)); }
  // Remembered as well as recorded, because GetGuajiType() has to return the type set last.
  void SetGuajiType(GuajiType type) override {
    guaji_type = type;
    calls.push_back(fmt::format("GuajiType {}", static_cast<int>(type)));
  }
  void SetGuajiMonsterId(int monster_id) override { calls.push_back(fmt::format("MonsterId {}", monster_id)); }
  void SetGuajiHuntField(int scene_id, int x, int y) override {
    calls.push_back(fmt::format("HuntField {} {} {}", scene_id, x, y));
  }
  // The orders given by the game on its own, between these two marks.
  void GiveQuestLoopOrders(const std::function<void()>& give) override {
    // give runs before this method returns, so its orders land between the two marks, and code
    // that asks GivesQuestLoopOrders() meanwhile gets true.
    calls.emplace_back("QuestLoop {");
    in_quest_loop = true;
    give();
    in_quest_loop = false;
    calls.emplace_back("}");
  }
  bool GivesQuestLoopOrders() const override { return in_quest_loop; }
  // Records the attempt even when it fails. The answer steers the caller: with true a quest row
  // gives no walk order, with false it goes on to walk to the NPC.
  bool SelectTaskNpc(int npc_id) override {
    calls.push_back(fmt::format("SelectNpc {}", npc_id));
    return npcs_in_scene.contains(npc_id);
  }

  GuajiType guaji_type = GuajiType::None;
  bool in_quest_loop = false;
  std::set<int> npcs_in_scene;
  std::vector<std::string> calls;

 private:
  Binding binding_{*this};
};

// Cells that are not listed in blocked count as free. Stops are counted apart from the combat
// orders, so a test sees how many there were but not where among the orders they fell.
class FakeTrackerScene : public ScenePort {
 public:
  void StopMainRoleMove() override { ++stops; }
  bool IsBlock(int x, int y) const override { return blocked.contains({x, y}); }

  int stops = 0;
  std::set<std::pair<int, int>> blocked;

 private:
  Binding binding_{*this};
};

// Hands out whatever team the test puts in; it starts with no members and leader 0.
// SendCreateTeamReq() counts the request and changes neither, so a test that needs the team to
// exist afterwards fills it in itself.
class FakeTeam : public TeamPort {
 public:
  std::vector<TeamMemberInfo> GetMemberList() const override { return members; }
  uint32_t GetLeaderId() const override { return leader_id; }
  void SendCreateTeamReq() override { ++creates; }

  std::vector<TeamMemberInfo> members;
  uint32_t leader_id = 0;
  int creates = 0;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel::test
