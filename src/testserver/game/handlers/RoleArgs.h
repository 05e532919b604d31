#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The connection of the role that a control command names by its "role" (a name); a ControlError when the
// role is unknown or not in the world.
Session& ControlSession(Game& game, const Json& args);

}  // namespace ostrel::testserver
