#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The wings (server/config/wing/Wounts), kept per role in the store: activation, feedings for the
// level's materials or ingots in their place, and a full level moving on. The role wears its level's form
// (ACTOR_WING_APPEARANCE, Looks.h) from activation on, shown to the players of its scene as it changes.
//   game/wing/set {role, level, exp}
void AddWingHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
