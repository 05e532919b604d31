#pragma once

// What a soak player's client holds of its role that the server has answered and its store keeps: the
// figures the kill check compares before the server dies and after the player is back.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ostrel::soak {

struct RoleState {
  struct Quest {
    std::vector<int> counters;  // Of its targets, in order.
    bool is_reached = false;    // Every target reached: it may be handed in.
  };

  int scene_id = 0;
  int level = 0;
  double exp = 0;
  double coins = 0;
  double bind_coins = 0;
  size_t bag_items = 0;
  std::map<int, Quest> taken;  // By quest id.
  std::set<int> offered;

  // As the client holds it now.
  static RoleState Now();
};

// One line, "what: before → after", for each figure of `before` that `after` has lost.
// The store may be ahead of what its client last heard: a request the server took and kept, but was killed
// before it answered, shows after the return as a step forward — a counter up, a reached quest handed in and
// its successors taken, an offered quest taken, more experience, coins or items. Only what moved back, or
// sideways, counts as lost.
std::vector<std::string> Losses(const RoleState& before, const RoleState& after);

}  // namespace ostrel::soak
