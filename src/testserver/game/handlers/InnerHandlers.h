#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The inner-strength experience a role gains by each monster it kills, while a level above its own remains.
constexpr double INNER_EXP_PER_KILL = 10;

// Inner strength (server/config/vocation/InnerStrengthCfg, by level): a role gathers its experience by
// killing monsters (INNER_EXP_PER_KILL each) and by using the items whose catalogue kind has "inner";
// CSInnerUpgradeReq raises the level once the next level's experience is gathered, spends it, sets the
// level's maximum inner power and fills the inner power to it. A refusal is told as the server's tip.
void AddInnerHandlers(Game& game);

}  // namespace ostrel::testserver
