#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The rankings of every role of the world, bots and players, 50 rows a page: level, level by base profession
// (1 to 3), wing level (roles with wings) and combat power; the asker's own place, 0 when unranked. A request
// for another type is logged and answered with nothing. A row carries the name of its role's guild, empty
// for none.
void AddRankingHandlers(Game& game);

}  // namespace ostrel::testserver
