/*
 * Takes a snapshot of the role from the client's own data and lists what a later snapshot has lost
 * against an earlier one. Now reads the game singletons, which must exist by then, while Losses
 * works on its two arguments alone.
 */
#include "RoleState.h"

#include <fmt/core.h>

#include "client/game/bag/ItemData.h"
#include "client/game/task/TaskData.h"
#include "client/game/vo/GameVoManager.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel::soak {
namespace {

constexpr double HIGH_HALF = 4294967296.0;  // The experience's high slot counts in these.

std::string Counters(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return "[" + text + "]";
}

// Every counter at least as far as before.
bool IsAhead(const std::vector<int>& before, const std::vector<int>& after) {
  // A different number of counters cannot be matched up by position, so it counts as not ahead.
  if (before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i) {
    if (after[i] < before[i]) return false;
  }
  return true;
}

}  // namespace

RoleState RoleState::Now() {
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  // An attribute the role does not hold counts as 0.
  const auto slot = [&role](int index) { return role.GetAttr(index).value_or(0); };
  // Experience comes in two slots: a low of 5 and a high of 1 make 4294967301.
  RoleState state{.scene_id = role.scene_id,
                  .level = static_cast<int>(slot(OBJ_ATTR::CREATURE_LEVEL)),
                  .exp = slot(OBJ_ATTR::ACTOR_EXP_L) + slot(OBJ_ATTR::ACTOR_EXP_H) * HIGH_HALF,
                  .coins = slot(OBJ_ATTR::ACTOR_COIN),
                  .bind_coins = slot(OBJ_ATTR::ACTOR_BIND_COIN),
                  .bag_items = ItemData::Instance->GetBagItemDataList().size()};
  for (const TaskRecordPtr& quest : TaskData::Instance->GetTaskList()) {
    RoleState::Quest& held = state.taken[quest->task_id];
    // Starts true and is only ever turned off, so a quest without targets counts as reached.
    held.is_reached = true;
    for (const TaskTarget& target : quest->targets) {
      held.counters.push_back(target.cur_value);
      held.is_reached = held.is_reached && target.cur_value >= target.target_value;
    }
  }
  for (const TaskRecordPtr& quest : TaskData::Instance->GetAcceptTaskList())
    state.offered.insert(quest->task_id);
  return state;
}

std::vector<std::string> Losses(const RoleState& before, const RoleState& after) {
  std::vector<std::string> lines;
  const auto lost = [&lines](std::string_view what, const auto& was, const auto& is) {
    lines.push_back(fmt::format("{}: {} → {}", what, was, is));
  };
  // The scene has no order, so a change either way is reported.
  if (after.scene_id != before.scene_id) lost("scene", before.scene_id, after.scene_id);
  // Experience starts again at each level.
  if (after.level < before.level || (after.level == before.level && after.exp < before.exp)) {
    lost("level and experience", fmt::format("{} {}", before.level, before.exp),
         fmt::format("{} {}", after.level, after.exp));
  }
  if (after.coins < before.coins) lost("coins", before.coins, after.coins);
  if (after.bind_coins < before.bind_coins) lost("bound coins", before.bind_coins, after.bind_coins);
  if (after.bag_items < before.bag_items) lost("bag items", before.bag_items, after.bag_items);
  // Set while the taken quests are compared and read by the two checks for new quests below, so
  // that loop must run first.
  bool handed_in = false;
  for (const auto& [task_id, quest] : before.taken) {
    const auto kept = after.taken.find(task_id);
    if (kept == after.taken.end()) {
      // Handed in, if it could be; else lost.
      handed_in = handed_in || quest.is_reached;
      if (!quest.is_reached) lost(fmt::format("quest {}", task_id), Counters(quest.counters), "not held");
    } else if (!IsAhead(quest.counters, kept->second.counters)) {
      // Counters of 3 and 5 that come back as 4 and 4 are reported: the gain in one does not make
      // up for the other.
      lost(fmt::format("quest {}", task_id), Counters(quest.counters), Counters(kept->second.counters));
    }
  }
  // One hand-in excuses each new quest, since nothing here tells which quest follows which.
  for (const auto& [task_id, quest] : after.taken) {
    // A new quest is one taken from the offers or one that follows a hand-in.
    if (!before.taken.contains(task_id) && !before.offered.contains(task_id) && !handed_in)
      lines.push_back(fmt::format("quest {}: not held → held", task_id));
  }
  for (int task_id : before.offered) {
    // An offer that has moved to the taken quests is progress, not a loss.
    if (!after.offered.contains(task_id) && !after.taken.contains(task_id))
      lines.push_back(fmt::format("offered quest {}: gone", task_id));
  }
  for (int task_id : after.offered) {
    // An unreached quest that falls back to the offers gives two lines, "not held" above and "new"
    // here, unless another quest was handed in.
    if (!before.offered.contains(task_id) && !handed_in)
      lines.push_back(fmt::format("offered quest {}: new", task_id));
  }
  return lines;
}

}  // namespace ostrel::soak
