#include "RoleState.h"

#include <fmt/core.h>

#include "client/game/bag/ItemData.h"
#include "client/game/task/TaskData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/protocolcommon/ObjAttr.h"

namespace ostrel::soak {
namespace {

constexpr double HIGH_HALF = 4294967296.0;  // The experience's high slot counts in these.

std::string Counters(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return "[" + text + "]";
}

}  // namespace

RoleState RoleState::Now() {
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  const auto slot = [&role](int index) { return role.GetAttr(index).value_or(0); };
  RoleState state{.scene_id = role.scene_id,
                  .level = static_cast<int>(slot(OBJ_ATTR::CREATURE_LEVEL)),
                  .exp = slot(OBJ_ATTR::ACTOR_EXP_L) + slot(OBJ_ATTR::ACTOR_EXP_H) * HIGH_HALF,
                  .coins = slot(OBJ_ATTR::ACTOR_COIN),
                  .bind_coins = slot(OBJ_ATTR::ACTOR_BIND_COIN),
                  .bag_items = ItemData::Instance->GetBagItemDataList().size()};
  for (const TaskRecordPtr& quest : TaskData::Instance->GetTaskList()) {
    std::vector<int>& counters = state.taken[quest->task_id];
    for (const TaskTarget& target : quest->targets) counters.push_back(target.cur_value);
  }
  for (const TaskRecordPtr& quest : TaskData::Instance->GetAcceptTaskList())
    state.offered.insert(quest->task_id);
  return state;
}

std::vector<std::string> Differences(const RoleState& before, const RoleState& after) {
  std::vector<std::string> lines;
  const auto compare = [&lines](std::string_view what, const auto& was, const auto& is) {
    if (was != is) lines.push_back(fmt::format("{}: {} → {}", what, was, is));
  };
  compare("scene", before.scene_id, after.scene_id);
  compare("level", before.level, after.level);
  compare("experience", before.exp, after.exp);
  compare("coins", before.coins, after.coins);
  compare("bound coins", before.bind_coins, after.bind_coins);
  compare("bag items", before.bag_items, after.bag_items);
  for (const auto& [task_id, counters] : before.taken) {
    const auto kept = after.taken.find(task_id);
    compare(fmt::format("quest {}", task_id), Counters(counters),
            kept == after.taken.end() ? std::string("not held") : Counters(kept->second));
  }
  for (const auto& [task_id, counters] : after.taken) {
    if (!before.taken.contains(task_id)) lines.push_back(fmt::format("quest {}: not held → held", task_id));
  }
  for (int task_id : before.offered) {
    if (!after.offered.contains(task_id)) lines.push_back(fmt::format("offered quest {}: gone", task_id));
  }
  for (int task_id : after.offered) {
    if (!before.offered.contains(task_id)) lines.push_back(fmt::format("offered quest {}: new", task_id));
  }
  return lines;
}

}  // namespace ostrel::soak
