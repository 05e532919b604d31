#pragma once

#include <vector>

#include "client/ports/TaskPort.h"

// The one order of the tracker's quests, which other features rely on: the beginner auto-quest loop always
// continues the first entry.
namespace ostrel::TaskSort {

// Quests sent to the end of the list once their daily count is full.
inline constexpr int TO_BOTTOM_TASK_ID = 8500;

// Main quests first, then the ranked quests of the configured task order by rank, then by state (larger
// first), then as the quest data lists them (accepted, then acceptable). A total key, ending in the position,
// so a mix of ranked and unranked quests still ends in one order and equal quests keep theirs.
void SortByKey(std::vector<TaskRecordPtr>& list);

// The whole order: the key above, full daily quests to the end, the daily quest TYPE_XYCM moved to the front,
// pinned quests as flagged copies before everything, then the material and escort filters.
std::vector<TaskRecordPtr> GetSortTaskDataList(const TaskPort& tasks);

}  // namespace ostrel::TaskSort
