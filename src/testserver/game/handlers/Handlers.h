#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

// The game's rules. A feature is one source file with one function that adds its request handlers, what it
// sends to a role that enters (Game::role_entered) and its own control commands; its contract is in the
// header of the same name beside it.
namespace ostrel::testserver {

// Adds every feature's handlers, in the order in which the features that serve one message hand it on.
void AddHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
