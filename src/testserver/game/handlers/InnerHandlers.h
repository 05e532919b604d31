#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Inner strength (server/config/vocation/InnerStrengthCfg, by level): CSInnerUpgradeReq raises the level once
// the next level's experience is gathered, spends it and sets the level's maximum inner power; a refusal is
// only logged.
void AddInnerHandlers(Game& game);

}  // namespace ostrel::testserver
