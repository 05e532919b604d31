/*
 * Reads or writes a quest and, after reading only, derives what does not travel: target numbers,
 * the optional NPC and the summary target.
 */
#include "protocolcommon/records/TaskInfo.h"

#include <algorithm>

namespace ostrel {
namespace {

// Nothing in the client uses a quest's conditions.
struct TaskCondition {
  void Fields(MsgAdapter& io) { Skip<uint8_t, uint16_t, uint16_t>(io); }
};

// The sums are kept in 64 bits, so only the final result needs limiting.
int32_t ClampToInt(int64_t sum) {
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::optional<TaskTarget> Summarise(const std::vector<TaskTarget>& targets) {
  if (targets.empty()) return std::nullopt;
  TaskTarget summary;
  int64_t cur_value = 0;
  int64_t target_value = 0;
  for (const TaskTarget& target : targets) {
    const bool is_open = target.cur_value < target.target_value;
    // Targets at 5/5, 1/3 and 0/2 pick the second, and the sums then make it 6/10.
    if (summary.id == 0 && (is_open || &target == &targets.back())) summary = target;
    cur_value += target.cur_value;
    target_value += target.target_value;
  }
  summary.cur_value = ClampToInt(cur_value);
  summary.target_value = ClampToInt(target_value);
  return summary;
}

}  // namespace

void TaskInfo::Fields(MsgAdapter& io) {
  io.Reset(*this);
  io(task_id, task_type, title, day_count);
  // A missing NPC is written as id 0, after which `TaskNpc` sends nothing more.
  TaskNpc sent_npc = Value<TaskNpc>(io, npc.value_or(TaskNpc{}));
  List<uint16_t>(io, targets);
  List<uint8_t>(io, reward_list);
  Flagged<uint8_t>(io, time_limit);
  std::vector<TaskCondition> conditions;
  List<uint8_t>(io, conditions);
  Skip<uint8_t>(io);
  if (!io.IsReading()) return;

  if (sent_npc.id > 0) npc = std::move(sent_npc);
  // Numbered first, because the summary copies its target's index.
  for (int index = 0; TaskTarget & each : targets) each.target_index = index++;
  target = Summarise(targets);
}

}  // namespace ostrel
