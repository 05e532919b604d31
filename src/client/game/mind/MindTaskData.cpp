/*
 * Keeps the mind tasks with their progress, which comes from two sources: the states the server
 * sends and the matching equipment in the bag. CheckEquipData brings both into the rows and sorts
 * them, so a new state or a bag change shows in GetConfig after its next run. Lookups by task
 * number use the separate count map and state list, which the sorting does not disturb.
 */
#include "client/game/mind/MindTaskData.h"

#include <algorithm>
#include <tuple>

#include "client/game/common/AttributeMath.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

// The first entry of the wanted kind wins. An item without one gives 0, so it matches a task whose
// level is 0.
int CondValue(const ItemConfigRecord& config, UseCondition cond) {
  for (const ItemCondition& entry : config.conds) {
    if (entry.cond == cond) return entry.value;
  }
  return 0;
}

bool Matches(const MindTaskRow& task, int type, const ItemRecord& record) {
  if (CommonDataManager::IsWashEquip(record) > 0) return false;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record.item_id);
  if (config == nullptr) return false;
  if (type != 0 && config->type != type) return false;
  // A positive grade decides alone and the level is then ignored: grade 3 takes pieces of grade 3,
  // not of 4.
  if (task.consume_grade > 0) return CondValue(*config, UseCondition::ucMinCircle) == task.consume_grade;
  return CondValue(*config, UseCondition::ucLevel) == task.consume_level;
}

}  // namespace

MindTaskData::MindTaskData(std::vector<MindTaskRow> tasks)
    : Singleton(this, "MindTaskData", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      tasks_(std::move(tasks)) {}

void MindTaskData::SetTaskInfo(const SCMindTaskInfo& msg) {
  task_info_.emplace(msg.mind_task_info.begin(), msg.mind_task_info.end());
}

int MindTaskData::GetTaskInfoByIndex(int index) const {
  if (!task_info_ || index < 1 || index > static_cast<int>(task_info_->size())) return 0;
  return (*task_info_)[static_cast<size_t>(index - 1)];
}

int MindTaskData::GetTaskEquipCount(int index) const {
  const auto found = eq_list_.find(index);
  return found == eq_list_.end() ? 0 : found->second;
}

void MindTaskData::CheckEquipData() {
  const auto& bag = EquipmentBag::Get().GetBagItemDataList();
  for (MindTaskRow& task : tasks_) {
    int count = 0;
    for (const int type : task.consumeType) {
      for (const auto& [index, record] : bag) {
        // A matching record adds one, whatever its `num`.
        if (Matches(task, type, record)) ++count;
      }
    }
    task.hasCount = count;
    eq_list_[task.index] = count;
    task.state = GetTaskInfoByIndex(task.index) == 1 ? 1 : 0;
  }
  const bool told = task_info_.has_value();
  std::ranges::sort(tasks_, [told](const MindTaskRow& a, const MindTaskRow& b) {
    // Larger keys come first, which is why the number is negated: between otherwise equal tasks 2
    // and 5, -2 beats -5 and task 2 leads. Before the server has told, the first part is false for
    // all rows and has no effect.
    const auto key = [told](const MindTaskRow& task) {
      return std::tuple(told && task.state != 1, task.hasCount > task.consumeNum, -task.index);
    };
    return key(a) > key(b);
  });
}

}  // namespace ostrel
