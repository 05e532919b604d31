#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The attack mode: a known mode is answered with SCPKModeChange, any other is logged and answered with
// nothing.
void AddPkHandlers(Game& game);

}  // namespace ostrel::testserver
