#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class TowerClimbs;

// The monster tower of server/config/tower/MonTowerConfig, each role's climb (kept in the store) told on
// entering and on CSGetTowerInfo (SCTowerInfo). Entering or going on fights the next floor at once: won
// unless a test asked for a loss, answered with SCTowerFightWin and the climb. The one-key sweep lifts the
// climb to the best floor; a reset (while resets are left) starts the climb again; stopping tells the climb.
// Refusals are logged and answered with nothing.
//   game/tower/lose_next {role}     the next fight is lost
//   game/tower/state {role}         -> {current, best, resets_left}
void AddTowerHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs);

}  // namespace ostrel::testserver
