/*
 * Pins down the order in which the tracker lists quests. Quests go into FakeTasks,
 * GetSortTaskDataList() returns the list, and the tests compare ids, or the records themselves
 * where two share an id or a copy is expected. Main quests, configured rank and state give the
 * basic order. On top of it, a full daily count, the xycm quest and pinning move single quests,
 * and filters take some out.
 */
#include "client/game/mainui/TaskSort.h"

#include <gmock/gmock.h>

#include "client/game/mainui/TrackerFakes.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using test::FakeTasks;
using S = TaskState;
using T = TaskType;

std::vector<int> Ids(const std::vector<TaskRecordPtr>& list) {
  std::vector<int> ids;
  for (const TaskRecordPtr& task : list) ids.push_back(task->task_id);
  return ids;
}

class TaskSortTest : public testing::Test {
 protected:
  test::TestUi ui;
  FakeTasks tasks;
};

// Ranks of the configured order: 8500 0, 8201 10, 8001 20, 8501 30, 8202 60.
TEST_F(TaskSortTest, MainQuestsComeFirstThenRankThenStateThenTheGivenOrder) {
  struct Case {
    std::string name;
    std::vector<std::tuple<int, T, S, bool>> quests;  // id, type, state, accepted
    std::vector<int> expected;
  };
  // Complete is larger than NotComplete, and NotComplete larger than Accept. In the first case
  // 8201 has the best rank, 10, yet comes last because it is no main quest, and 8001 with rank 20
  // precedes 8202 with 60 although 8202 is complete. In the second, 10 and 8501 have the same
  // state and keep their given order.
  const std::vector<Case> cases = {
      {"two main quests before a ranked side quest, by rank",
       {{8201, T::Sub, S::NotComplete, true},
        {8202, T::Main, S::Complete, true},
        {8001, T::Main, S::NotComplete, true}},
       {8001, 8202, 8201}},
      {"unranked quests by state, larger first; a ranked one meets them by state too",
       {{10, T::Day, S::NotComplete, true},
        {11, T::Day, S::Complete, true},
        {8501, T::Day, S::NotComplete, true}},
       {11, 10, 8501}},
      {"a ranked quest of a larger state before an unranked one, a smaller after",
       {{40, T::Day, S::NotComplete, true},
        {8202, T::Day, S::Accept, true},
        {8201, T::Day, S::Complete, true}},
       {8201, 40, 8202}},
      {"equal quests keep accepted before acceptable",
       {{21, T::Day, S::Accept, false}, {20, T::Day, S::Accept, true}, {22, T::Day, S::Accept, true}},
       {20, 22, 21}},
      // Ranked against unranked by state would cycle: 8201 < 8501 by rank, 8501 < 30 and 30 < 8201 by state.
      {"a ranked and unranked mix ends in one order",
       {{8201, T::Day, S::NotComplete, true},
        {30, T::Day, S::Accept, true},
        {8501, T::Day, S::Complete, true}},
       {8201, 8501, 30}},
  };
  for (const Case& c : cases) {
    tasks.accepted.clear();
    tasks.acceptable.clear();
    // The fake stores quests by id, accepted and acceptable apart, so the given order is ascending
    // id within each group and not the order of the rows above.
    for (const auto& [id, type, state, accepted] : c.quests) tasks.Add(id, type, state, accepted);
    EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), c.expected) << c.name;
  }
}

TEST_F(TaskSortTest, QuestOf8500GoesLastOnlyWithAFullDailyCount) {
  tasks.Add(8500, T::Day, S::NotComplete);
  tasks.Add(8501, T::Day, S::NotComplete);
  // The same id once more, now as an offer. It lands in the other map, so both records are listed.
  tasks.Add(8500, T::Day, S::Accept, false);
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{8500, 8500, 8501}));
  // 2 of 3 is not full, and neither is 3 without a maximum; 3 of 3 moves both records behind 8501.
  tasks.counts[8500] = {.task_id = 8500, .now_count = 2, .max_count = 3};
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{8500, 8500, 8501}));
  tasks.counts[8500] = {.task_id = 8500, .now_count = 3, .max_count = std::nullopt};
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{8500, 8500, 8501}));
  tasks.counts[8500] = {.task_id = 8500, .now_count = 3, .max_count = 3};
  const auto list = TaskSort::GetSortTaskDataList(tasks);
  EXPECT_EQ(Ids(list), (std::vector{8501, 8500, 8500}));
  // Both records of the id, in their sorted order: a taken quest (1) before an offered one (0).
  EXPECT_EQ(list[1]->task_state, S::NotComplete);
  EXPECT_EQ(list[2]->task_state, S::Accept);
}

TEST_F(TaskSortTest, TheDailyXycmStandsSecondBehindAMainQuestFirstOtherwiseAndKeepsItsPlaceWhenAcceptable) {
  const int xycm = DailyTaskType::TYPE_XYCM;
  tasks.Add(1, T::Main, S::NotComplete);
  tasks.Add(50, T::Day, S::Complete);
  tasks.Add(xycm, T::Day, S::NotComplete);
  // The xycm quest passes quest 50 although its state is smaller, but it does not pass main quest
  // 1.
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{1, xycm, 50}));
  tasks.accepted.erase(1);
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{xycm, 50}));
  // The record is shared with the fake, so the next sort reads the new state. As Accept the quest
  // loses its special place and falls behind the complete quest 50.
  tasks.accepted[xycm]->task_state = S::Accept;
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{50, xycm}));
}

TEST_F(TaskSortTest, PinnedQuestsComeFirstAsFlaggedCopiesAndTheFiltersDropTheirQuests) {
  tasks.Add(1, T::Main, S::NotComplete);
  const TaskRecordPtr pinned = tasks.Add(40, T::Day, S::Accept, false);
  tasks.Add(41, T::Material, S::NotComplete);
  tasks.Add(DailyTaskType::TYPE_FSYB, T::Day, S::NotComplete);
  tasks.pinned = {40};
  std::vector<TaskRecordPtr> list = TaskSort::GetSortTaskDataList(tasks);
  EXPECT_EQ(Ids(list), (std::vector{40, 1, 41}));
  EXPECT_TRUE(list[0]->is_show_accept_effect);
  // The flag sits on a copy and the stored record stays unflagged, so sorting does not alter the
  // quest data it reads.
  EXPECT_NE(list[0], pinned);
  EXPECT_FALSE(pinned->is_show_accept_effect);
  // Quest 41 leaves through the task port's material filter, whereas the TYPE_FSYB quest was
  // already absent from the first list.
  tasks.material_entries_left = false;
  EXPECT_EQ(Ids(TaskSort::GetSortTaskDataList(tasks)), (std::vector{40, 1}));
}

}  // namespace
}  // namespace ostrel
