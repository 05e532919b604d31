#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The older wings' stones (server/config/wing/SwingEquipConfig), kept per role in the store:
// CSAddWingHunshiReq takes one of a stone from the bag into the worn older wing (ACTOR_SWING_ID, a row of the
// table) while its count is below the row's maxStones entry, for every stone the table's `stones` lists; the
// counts of 493 and 494 show in ACTOR_TAKEON_RIDEID (low and high 16 bits), that of 495 in
// ACTOR_RIDE_EXPIRED_TIME, those of the others in no attribute. Refusals are logged and answered with nothing.
void AddWingStoneHandlers(Game& game);

// The position of a stone (by item id) in the table's `stones`; nothing for an id the table does not list.
std::optional<size_t> WingStonePosition(const Json& table, int stone_id);

// The most of a stone that the wing (by item id) of the table's SwingEquipTable holds, its maxStones entry
// at the stone's position (0 where the entry is missing); nothing when the stone is none of the table's or
// the wing is no row of it.
std::optional<int64_t> WingStoneLimit(const Json& table, int64_t wing_id, int stone_id);

}  // namespace ostrel::testserver
