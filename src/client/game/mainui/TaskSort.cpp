#include "client/game/mainui/TaskSort.h"

#include <algorithm>
#include <optional>
#include <set>

#include "client/config/Config.h"

namespace ostrel::TaskSort {
namespace {

struct Keyed {
  TaskRecordPtr task;
  std::optional<int> rank;
  size_t index = 0;  // The place in the given list, which decides between equal quests.
};

int StateOf(const Keyed& keyed) {
  return static_cast<int>(keyed.task->task_state);
}

// Whether `a` comes before `b` where the rank does not decide: the larger state first, then the given order.
bool ByState(const Keyed& a, const Keyed& b) {
  return StateOf(a) != StateOf(b) ? StateOf(a) > StateOf(b) : a.index < b.index;
}

// One group of quests (the main ones, or the others). Two ranked quests compare by rank and a ranked quest
// meets an unranked one by state, which alone is no order (three quests can form a cycle). So the ranked
// quests stand in their rank order and the unranked in their state order, and the two lines are merged by
// state: every pair within a line keeps its rule, and a ranked quest never passes an unranked one of a larger
// state that meets it.
std::vector<TaskRecordPtr> SortGroup(std::vector<Keyed> group) {
  std::vector<Keyed> ranked;
  std::vector<Keyed> unranked;
  for (Keyed& keyed : group) (keyed.rank ? ranked : unranked).push_back(std::move(keyed));
  std::sort(ranked.begin(), ranked.end(), [](const Keyed& a, const Keyed& b) {
    return *a.rank != *b.rank ? *a.rank < *b.rank : a.index < b.index;
  });
  std::sort(unranked.begin(), unranked.end(), ByState);
  std::vector<TaskRecordPtr> sorted;
  sorted.reserve(ranked.size() + unranked.size());
  size_t r = 0;
  size_t u = 0;
  while (r < ranked.size() || u < unranked.size()) {
    const bool take_ranked = u == unranked.size() || (r < ranked.size() && ByState(ranked[r], unranked[u]));
    sorted.push_back(std::move(take_ranked ? ranked[r++].task : unranked[u++].task));
  }
  return sorted;
}

bool IsDailyCountFull(const TaskPort& tasks, int task_id) {
  const std::optional<TaskDoCount> count = tasks.GetTaskDoCount(task_id);
  return count && count->now_count && count->max_count && *count->now_count >= *count->max_count;
}

void MoveFullToBottom(const TaskPort& tasks, std::vector<TaskRecordPtr>& list) {
  std::set<int> full;
  for (const TaskRecordPtr& task : list) {
    if (task->task_id == TO_BOTTOM_TASK_ID && IsDailyCountFull(tasks, task->task_id)) full.insert(task->task_id);
  }
  if (full.empty()) return;
  std::vector<TaskRecordPtr> bottom;
  std::erase_if(list, [&](const TaskRecordPtr& task) {
    if (!full.contains(task->task_id)) return false;
    bottom.push_back(task);
    return true;
  });
  list.insert(list.end(), bottom.begin(), bottom.end());
}

void MoveXycmToFront(std::vector<TaskRecordPtr>& list) {
  const auto found = std::find_if(list.begin(), list.end(), [](const TaskRecordPtr& task) {
    return task->task_id == DailyTaskType::TYPE_XYCM && task->task_state != TaskState::Accept;
  });
  if (found == list.end()) return;
  const bool behind_main = list.front()->task_type == 0;
  TaskRecordPtr xycm = *found;
  list.erase(found);
  const size_t place = std::min<size_t>(behind_main ? 1 : 0, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(xycm));
}

std::vector<TaskRecordPtr> PinToTop(const TaskPort& tasks, std::vector<TaskRecordPtr> list) {
  std::vector<TaskRecordPtr> pinned;
  std::set<int> pinned_ids;
  for (const TaskRecordPtr& task : list) {
    if (!tasks.GetSpecialQuestIsSetTop(task->task_id, list)) continue;
    auto copy = std::make_shared<TaskRecord>(*task);
    copy->is_show_accept_effect = true;
    pinned.push_back(std::move(copy));
    pinned_ids.insert(task->task_id);
  }
  if (pinned.empty()) return list;
  for (TaskRecordPtr& task : list) {
    if (!pinned_ids.contains(task->task_id)) pinned.push_back(std::move(task));
  }
  return pinned;
}

}  // namespace

void SortByKey(std::vector<TaskRecordPtr>& list) {
  std::vector<Keyed> main;
  std::vector<Keyed> others;
  for (size_t i = 0; i < list.size(); ++i) {
    const bool is_main = list[i]->task_type == static_cast<int>(TaskType::Main);
    const std::optional<int> rank = Config::TaskSort(list[i]->task_id);
    (is_main ? main : others).push_back({.task = std::move(list[i]), .rank = rank, .index = i});
  }
  list = SortGroup(std::move(main));
  for (TaskRecordPtr& task : SortGroup(std::move(others))) list.push_back(std::move(task));
}

std::vector<TaskRecordPtr> GetSortTaskDataList(const TaskPort& tasks) {
  std::vector<TaskRecordPtr> list = tasks.GetTaskList();
  for (TaskRecordPtr& task : tasks.GetAcceptTaskList()) list.push_back(std::move(task));
  std::erase(list, nullptr);
  SortByKey(list);
  MoveFullToBottom(tasks, list);
  MoveXycmToFront(list);
  list = tasks.SetMaterialFuBenTaskView(PinToTop(tasks, std::move(list)));
  std::erase_if(list, [](const TaskRecordPtr& task) { return !task || task->task_id == DailyTaskType::TYPE_FSYB; });
  return list;
}

}  // namespace ostrel::TaskSort
