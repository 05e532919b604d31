#pragma once

#include <array>
#include <optional>
#include <utility>

#include "protocolcommon/ObjAttr.h"

namespace ostrel {

// The attributes that are a range: the slot of each minimum and of its maximum.
inline constexpr std::array<std::pair<int, int>, 5> GAME_HAS_OTHER_OBJ{{
    {OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX},
    {OBJ_ATTR::CREATURE_MAGIC_ATTACK_MIN, OBJ_ATTR::CREATURE_MAGIC_ATTACK_MAX},
    {OBJ_ATTR::CREATURE_WIZARD_ATTACK_MIN, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX},
    {OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MIN, OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MAX},
    {OBJ_ATTR::CREATURE_MAGIC_DEFENCE_MIN, OBJ_ATTR::CREATURE_MAGIC_DEFENCE_MAX},
}};

// The other end of a ranged attribute's slot; none for a slot that is no range.
constexpr std::optional<int> GetOtherRangeSlot(int slot) {
  for (const auto& [min_slot, max_slot] : GAME_HAS_OTHER_OBJ) {
    if (slot == min_slot) return max_slot;
    if (slot == max_slot) return min_slot;
  }
  return std::nullopt;
}

}  // namespace ostrel
