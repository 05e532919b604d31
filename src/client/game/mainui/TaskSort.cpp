#include "client/game/mainui/TaskSort.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include "client/config/Config.h"

namespace ostrel::TaskSort {
namespace {

// The index, last, makes every key distinct, so the sort keeps the given order of equal quests.
auto SortKey(const TaskRecord& task, size_t index) {
  const std::optional<int> rank = Config::TaskSort(task.task_id);
  return std::tuple(task.task_type == static_cast<int>(TaskType::Main) ? 0 : 1,
                    rank.value_or(std::numeric_limits<int>::max()), -static_cast<int>(task.task_state), index);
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
  using Keyed = std::pair<decltype(SortKey(TaskRecord{}, 0)), TaskRecordPtr>;
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (TaskRecordPtr& task : list) keyed.emplace_back(SortKey(*task, keyed.size()), std::move(task));
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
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
