#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrel {

// Places the players of a ranking, in the server's order, into slots that each ask for a least value (the
// rank lists of the consumption and recharge races). The answer gives, per slot, the position in `ranking`
// of the player placed there, or nothing for an empty slot. `value(player)` and `threshold(slot)` read the
// numbers compared.
enum class Placement {
  // A cursor walks the ranking: the player under it takes the slot when it meets the threshold and the
  // cursor moves on; a player falling short leaves the slot empty and is tried again at the next slot.
  RetryAtNextSlot,
  // Each slot takes the first player not yet placed who meets its threshold; players passed over stay free
  // for the later slots.
  FirstUntakenPerSlot,
};

template <class Player, class Slot, class Value, class Threshold>
std::vector<std::optional<size_t>> PlaceByThreshold(const std::vector<Player>& ranking,
                                                    const std::vector<Slot>& slots, Placement placement,
                                                    Value value, Threshold threshold) {
  std::vector<std::optional<size_t>> placed(slots.size());
  if (placement == Placement::RetryAtNextSlot) {
    size_t cursor = 0;
    for (size_t slot = 0; slot < slots.size() && cursor < ranking.size(); ++slot) {
      if (value(ranking[cursor]) >= threshold(slots[slot])) placed[slot] = cursor++;
    }
    return placed;
  }
  std::vector<bool> taken(ranking.size(), false);
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    for (size_t player = 0; player < ranking.size(); ++player) {
      if (taken[player] || value(ranking[player]) < threshold(slots[slot])) continue;
      taken[player] = true;
      placed[slot] = player;
      break;
    }
  }
  return placed;
}

}  // namespace ostrel
