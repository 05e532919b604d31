/*
 * Drives a quest store directly, with no server or window, and checks the records it keeps and the
 * notices it sends. Quests built by the helpers pass through the wire encoding before they reach
 * the store, so records start from decoded data. The fixture listens to the store for its whole
 * life and collects each notice in order, which lets a test check both what changed and what
 * listeners were told. A separate test without the fixture reads a table of mixed good and bad
 * rows and counts the log lines.
 */
#include "client/game/task/TaskData.h"

#include <gmock/gmock.h>

#include "protocolcommon/AwardType.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The index given here matters only if the target is used on its own, since Quest() renumbers
// targets by position.
TaskTarget Target(int id, int cur, int need, int index = 0) {
  return {.target_type = static_cast<uint8_t>(TaskTargetType::Monster),
          .id = id,
          .cur_value = cur,
          .target_value = need,
          .scene_id = 1,
          .name = "t" + std::to_string(id),
          .target_index = index};
}

// A quest as the decoder leaves it: targets numbered and summarised.
TaskInfo Quest(int id, std::vector<TaskTarget> targets, TaskType type = TaskType::Main) {
  TaskInfo info{.task_id = static_cast<uint16_t>(id), .task_type = static_cast<uint8_t>(type)};
  info.targets = std::move(targets);
  // Progress calls address a target by this index, so it has to match the position in the list.
  for (int i = 0; TaskTarget & target : info.targets) target.target_index = i++;
  std::string body;
  // The summary is filled in by decoding, hence the round trip. EXPECT is used because a gtest
  // ASSERT cannot stand in a function that returns a value.
  EXPECT_TRUE(SCAddTask{.task_info = info}.Encode(body));
  SCAddTask decoded;
  EXPECT_TRUE(decoded.Decode(body));
  return decoded.task_info;
}

// Members are destroyed in reverse order, so the subscription, declared last, goes before the
// notices its callback writes to and before the store itself.
class TaskDataTest : public testing::Test {
 protected:
  TaskDataTest() {
    subscription = data.ListenerTaskChange(
        [this](std::string_view reason, int id) { notices.emplace_back(std::string(reason), id); });
  }

  FakeRole role;
  // Quest 9 is tied to main quests 1 and 2 with levels 10 to 20. In expTable the row is the role's
  // level less BookQuestLevel and the column is the stars less one: level 11 with 2 stars gives
  // row 1, column 1, which is 60.
  TaskData data{TaskTables{
      .quests_cfg =
          *Json::Parse(R"({"9": {"main_task_id": [1, 2], "role_level": [10, 20], "openView": "Bag#bag"}})"),
      .book_quest = *Json::Parse(R"({"BookQuestLevel": 10, "expTable": [[5, 6, 7], [50, 60, 70]],
                                     "Levels": [{"min": 10, "max": 19, "doubleAward": 8, "thriceAward": 9}]})")}};
  std::vector<std::pair<std::string, int>> notices;
  Subscription subscription;
};

TEST_F(TaskDataTest, SummaryAndStateFollowTheTargets) {
  data.OnTaskList({Quest(1, {Target(3, 1, 1), Target(4, 2, 2)}), Quest(2, {}),
                   Quest(3, {Target(0, 0, 1), Target(7, 0, 1)})});
  const TaskRecordPtr all_done = data.GetTaskByTaskId(1);
  EXPECT_EQ(all_done->task_state, TaskState::Complete);
  // With every target done the summary stays on the last one; a quest without targets counts as
  // complete and has no summary at all.
  EXPECT_EQ(all_done->target->id, 4);
  EXPECT_EQ(data.GetTaskByTaskId(2)->task_state, TaskState::Complete);
  EXPECT_FALSE(data.GetTaskByTaskId(2)->target);
  EXPECT_EQ(data.GetTaskByTaskId(3)->target->id, 7);  // An unfinished target of id 0 is passed over.
  EXPECT_EQ(data.GetTaskByTaskId(3)->task_state, TaskState::NotComplete);
  // A whole list is announced once, with id 0 in place of a quest id.
  EXPECT_THAT(notices, ElementsAre(Pair("task_list", 0)));
  EXPECT_EQ(data.GetTaskState(99), -1);
}

TEST_F(TaskDataTest, ProgressOfALaterTargetAddsItsDifferenceAndKeepsTheSummaryOnTheFirstOpenTarget) {
  data.AddTask(Quest(1, {Target(5, 0, 2), Target(6, 0, 2), Target(7, 0, 3)}));
  // The third target goes from 0 to 3 while the first is still open, so the summary shows the
  // sums, 0+0+3 of 2+2+3, under the id of the first target.
  data.SetCurValue(1, 2, 3, std::nullopt);
  const TaskRecordPtr task = data.GetTaskByTaskId(1);
  EXPECT_EQ(task->target->cur_value, 3);
  EXPECT_EQ(task->target->target_value, 7);
  EXPECT_EQ(task->target->id, 5);
  data.SetCurValue(1, 0, 2, std::nullopt);
  // The pointer fetched earlier sees this change, because progress updates the record in place.
  EXPECT_EQ(task->target->id, 6);
  notices.clear();
  data.SetCurValue(1, 1, 2, TaskNpc{.id = 12, .name = "npc", .scene_id = 2});
  EXPECT_EQ(task->task_state, TaskState::Complete);
  EXPECT_EQ(task->target->id, 7);  // All done: the last target.
  EXPECT_EQ(task->npc->id, 12);
  // The order matters to listeners: completion is announced before the value change that caused
  // it.
  EXPECT_THAT(notices, ElementsAre(Pair("complete", 1), Pair("set_value", 1)));
  EXPECT_TRUE(data.GetTaskIsJustComplete(1));
}

TEST_F(TaskDataTest, ADayQuestTakesTheValueOnEveryTargetAndIsContinuedAtOnceWithoutACompleteNotice) {
  std::vector<int> continued;
  data.on_progress_complete = [&](const TaskRecord& task) { continued.push_back(task.task_id); };
  data.AddTask(Quest(4001, {Target(5, 0, 2), Target(6, 1, 2)}, TaskType::Day));
  data.SetCurValue(4001, 0, 2, std::nullopt);
  const TaskRecordPtr task = data.GetTaskByTaskId(4001);
  EXPECT_EQ(task->targets[0].cur_value, 2);
  // The message named only index 0, yet target 1 rises from 1 to 2 as well, making the sum 4.
  EXPECT_EQ(task->targets[1].cur_value, 2);
  EXPECT_EQ(task->target->cur_value, 4);
  EXPECT_EQ(task->task_state, TaskState::Complete);
  EXPECT_THAT(continued, ElementsAre(4001));
  EXPECT_EQ(std::count(notices.begin(), notices.end(), std::pair<std::string, int>("complete", 4001)), 0);
}

TEST_F(TaskDataTest, ProgressOfAQuestInNeitherListStillNotifies) {
  // A listener must therefore be ready for an id that has no record behind it.
  data.SetCurValue(77, 0, 1, std::nullopt);
  data.SetTitle(77, "x");
  EXPECT_THAT(notices, ElementsAre(Pair("set_value", 77), Pair("set_title", 77)));
}

TEST_F(TaskDataTest, JustCompleteMarksGoWithRemoval) {
  data.AddTask(Quest(1, {Target(5, 2, 2)}));
  EXPECT_TRUE(data.GetTaskIsJustComplete(1));  // Added already complete.
  data.RemoveTask(1, "finish");
  // The quest comes back already complete, but a full list sets no mark, unlike AddTask.
  data.OnTaskList({Quest(1, {Target(5, 2, 2)})});
  EXPECT_FALSE(data.GetTaskIsJustComplete(1));
}

TEST_F(TaskDataTest, DailyQuestsSurviveAFullAcceptableListUntilTheServerRemovesThem) {
  data.OnAcceptTaskList({Quest(4050, {Target(5, 0, 1)}, TaskType::Day), Quest(2, {})});
  notices.clear();
  data.OnAcceptTaskList({Quest(3, {})});
  EXPECT_TRUE(data.GetTaskInfo(4050));
  EXPECT_FALSE(data.GetTaskInfo(2));
  EXPECT_EQ(data.GetTaskState(4050), static_cast<int>(TaskState::Accept));
  // Keeping the day quest runs through the add path first, so one full list yields two notices.
  EXPECT_THAT(notices, ElementsAre(Pair("add_accept_list", 0), Pair("accept_list", 0)));
  data.RemoveAcceptTask(4050);
  data.OnAcceptTaskList({Quest(3, {})});
  EXPECT_FALSE(data.GetTaskInfo(4050));
}

TEST_F(TaskDataTest, AnAddedQuestLeavesTheAcceptableList) {
  data.OnAddAcceptTaskList({Quest(2, {Target(5, 0, 1)})});
  data.AddTask(Quest(2, {Target(5, 0, 1)}));
  EXPECT_TRUE(data.GetAcceptTaskList().empty());
  EXPECT_EQ(data.GetTaskState(2), static_cast<int>(TaskState::NotComplete));
  EXPECT_EQ(data.GetMainTaskInfo()->task_id, 2);
}

TEST_F(TaskDataTest, EntrustRecordsAndRewards) {
  data.AddTask(Quest(8500, {Target(5, 0, 1)}, TaskType::Book));
  data.SetBookTaskInfo(SCBookTaskInfo{
      .task_id = 8500, .random_target_id = 1, .repeat_times = 2, .total_times = 5, .level = 0});
  // This pointer is read again after later updates, so the checks below also rely on the entry
  // being changed in place.
  const BookTaskInfo* info = data.GetBookTaskInfo(8500);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->state, static_cast<int>(TaskState::NotComplete));
  // Money is the count times the stars: 100 x 0 here, 100 x 2 after the level is set.
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatMoney, .count = 100}), 0);  // 0 stars.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 11;
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatExp}),
            std::nullopt);  // No column for 0 stars.
  data.SetBookTaskLevel(SCBookTaskOpRes{.op_type = 4, .task_id = 8500, .level = 9, .repeat_times = 3});
  EXPECT_EQ(info->level, 0);  // Other operations change nothing.
  data.SetBookTaskLevel(SCBookTaskOpRes{.op_type = 5, .task_id = 8500, .level = 2, .repeat_times = 3});
  // Operation 5 completes the entrust record by itself; no progress was reported for the quest's
  // target, which still stands at 0 of 1.
  EXPECT_EQ(info->state, static_cast<int>(TaskState::Complete));
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatMoney, .count = 100}), 200);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 11;
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatExp}), 60);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 9;
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatExp}), 0);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 40;  // Past the table: its last row, as the server pays it.
  EXPECT_EQ(data.GetBookTaskAwardCount(8500, {.type = tagAwardType::qatExp}), 60);
  EXPECT_EQ(data.GetBookTaskClaimCosts(12), std::pair(8, 9));
  EXPECT_EQ(data.GetBookTaskClaimCosts(30), std::pair(0, 0));
  data.SetBookTaskInfo(SCBookTaskInfo{.task_id = 8600});
  EXPECT_EQ(data.GetBookTaskInfo(8600)->state, BookTaskInfo::NOT_HELD);
}

TEST_F(TaskDataTest, SpecialQuestsPinWhileTheirMainQuestIsListedBelowItsLevel) {
  const std::vector<TaskRecordPtr> none;
  data.AddTask(Quest(2, {}));
  const std::vector<TaskRecordPtr> list = data.GetTaskList();
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 19;
  // The upper level is exclusive: 19 still pins, 20 no longer does.
  EXPECT_TRUE(data.GetSpecialQuestIsSetTop(9, list));
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 20;
  EXPECT_FALSE(data.GetSpecialQuestIsSetTop(9, list));
  EXPECT_FALSE(data.GetSpecialQuestIsSetTop(9, none));
  EXPECT_FALSE(data.GetSpecialQuestIsSetTop(8, list));
  EXPECT_EQ(data.GetSpecialQuestsOpenView(9), "Bag#bag");
  EXPECT_EQ(data.GetSpecialQuestsOpenView(8), std::nullopt);
}

TEST_F(TaskDataTest, TheEscortQuestIsHiddenFromTheTracker) {
  // Both quests are alike except for their id, so the id alone decides which one is hidden.
  data.AddTask(Quest(DailyTaskType::TYPE_FSYB, {}));
  data.AddTask(Quest(1, {}));
  const std::vector<TaskRecordPtr> shown = data.HideEscortTaskView(data.GetTaskList());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->task_id, 1);
}

TEST_F(TaskDataTest, ASecondStoreKeepsTheFirstAsInstance) {
  // The fixture's store was built before the test body and is still alive, so it already holds
  // Instance.
  TaskData second;
  EXPECT_EQ(TaskData::Instance, &data);
}

// The quest-opening table: good rows are kept as written, each bad row is logged and left out.
TEST(TaskOpenConfigTest, GoodRowsAreReadAndEachBadRowIsLoggedAndSkipped) {
  // Capturing starts before the store is built, so that messages logged while it reads its table
  // are counted.
  LogCapture log;
  const TaskData data{TaskTables{.task_open_config = *Json::Parse(R"({
      "4001": {"opType": "OpenQuickPanel", "openViewName": "", "param": "2"},
      "7": {"opType": "OpenView", "openViewName": "Equipment", "param": "equipment_qianghua"},
      "8": {"opType": "OpenQuickPanel", "param": "two"},
      "9": {"opType": "Fly", "openViewName": "Boss", "param": "1"},
      "10": {"opType": "OpenView", "param": "1"},
      "11": "OpenView",
      "x12": {"opType": "OpenView", "openViewName": "Boss", "param": ""}})")}};
  const std::optional<TaskOpenConfig> panel = data.GetTaskOpenConfig(4001);
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ(panel->op_type, TaskOpenConfig::OpType::OpenQuickPanel);
  EXPECT_EQ(panel->param, "2");
  const std::optional<TaskOpenConfig> view = data.GetTaskOpenConfig(7);
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->op_type, TaskOpenConfig::OpType::OpenView);
  EXPECT_EQ(view->open_view_name, "Equipment");
  EXPECT_EQ(view->param, "equipment_qianghua");
  // Id 12 shows that the key x12 is not read as a number. Id 13 has no row at all, which is why
  // six ids are missing but five rows are logged.
  for (const int skipped : {8, 9, 10, 11, 12, 13}) {
    EXPECT_FALSE(data.GetTaskOpenConfig(skipped).has_value()) << skipped;
  }
  EXPECT_EQ(log.Count("taskOpenConfig row"), 5);
  // The space after each id keeps a longer id from matching.
  for (const char* key : {"row 8 ", "row 9 ", "row 10 ", "row 11 ", "row x12 "}) {
    EXPECT_EQ(log.Count(key), 1) << key;
  }
}

}  // namespace
}  // namespace ostrel::test
