#pragma once

// Bit numbers of the state bit set that a creature's OBJ_ATTR::CREATURE_STATE slot holds.
namespace ostrel::EntityState {

inline constexpr int StateHeroMerge = 9;  // A player merged with its hero.

}  // namespace ostrel::EntityState
