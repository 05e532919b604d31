#pragma once

#include <vector>

#include "client/ports/TaskPort.h"

// The one order of the tracker's quests, which other features rely on: the beginner auto-quest loop always
// continues the first entry.
namespace ostrel::TaskSort {

// Quests sent to the end of the list once their daily count is full.
inline constexpr int TO_BOTTOM_TASK_ID = 8500;

// Main quests first. Within each group two quests of the configured task order compare by rank, any other
// pair by state (larger first), and equal quests as the quest data lists them (accepted, then acceptable).
// The ranked quests keep their rank order and are merged with the unranked by state, so a mix that these
// rules would turn into a cycle still ends in one order.
void SortByKey(std::vector<TaskRecordPtr>& list);

// The whole order: the key above, full daily quests to the end, the daily quest TYPE_XYCM moved to the front,
// pinned quests as flagged copies before everything, then the material and escort filters.
std::vector<TaskRecordPtr> GetSortTaskDataList(const TaskPort& tasks);

}  // namespace ostrel::TaskSort
