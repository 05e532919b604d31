#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The office rank (server/config/office/ExploitCfg, ExploitExchangeCfg): CSGetOfficeUpgrade 1 raises
// PROP_ACTOR_EXPLOIT_LEVEL for the next level's exploit, 2 exchanges the level band's experience (the first
// band outside every band) for its exploit, five times (the count left kept in the store), and answers
// SCTimesLeft, as 3 does. Refusals are logged and answered with nothing.
//   game/office/exchanges_left {role, left}
void AddOfficeHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
