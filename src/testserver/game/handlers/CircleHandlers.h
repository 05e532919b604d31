#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Reincarnation (server/config/vocation/Circle): the next count for its soul at its level, and five soul
// exchanges of the level band's experience and coins for soul, the count left kept in the store.
//   game/circle/exchanges_left {role, left}
void AddCircleHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
