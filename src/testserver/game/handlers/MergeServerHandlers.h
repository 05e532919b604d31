#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

void AddMergeServerHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
