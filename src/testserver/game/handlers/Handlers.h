#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

// The game's rules. A feature is one source file with one function that adds its request handlers, what it
// sends to a role that enters (Game::role_entered) and its own control commands; its contract is in the
// header of the same name beside it.
namespace ostrel::testserver {

class SceneRules;

// Adds the features' handlers, in the order in which those that share a message chain on it (Game::Chain).
// The VIP and welfare features, which need the HTTP side, and the game masters' commands, which need the
// operator file, come after them (GameService), the last with the scene rules that this answers.
std::shared_ptr<SceneRules> AddHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
