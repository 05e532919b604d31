#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

void AddHappyActHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
