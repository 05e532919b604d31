#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

void AddCelebrateHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
