#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The older wings' stones (server/config/wing/SwingEquipConfig), kept per role in the store:
// CSAddWingHunshiReq takes one of a stone from the bag into the worn older wing (ACTOR_SWING_ID, a row of the
// table) while its count is below the row's maxStones entry; the counts of 493 and 494 show in
// ACTOR_TAKEON_RIDEID (low and high 16 bits), that of 495 in ACTOR_RIDE_EXPIRED_TIME. Refusals are logged and
// answered with nothing.
void AddWingStoneHandlers(Game& game);

}  // namespace ostrel::testserver
