#pragma once

// What a soak player's client holds of its role that the server has answered and its store keeps: the
// figures the kill check compares before the server dies and after the player is back.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ostrel::soak {

struct RoleState {
  int scene_id = 0;
  int level = 0;
  double exp = 0;
  double coins = 0;
  double bind_coins = 0;
  size_t bag_items = 0;
  std::map<int, std::vector<int>> taken;  // By quest id: the counters of its targets.
  std::set<int> offered;

  // As the client holds it now.
  static RoleState Now();
};

// One line for each figure that differs, "what: before → after"; none when they agree.
std::vector<std::string> Differences(const RoleState& before, const RoleState& after);

}  // namespace ostrel::soak
