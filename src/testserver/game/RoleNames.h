#pragma once

#include <string>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// A role's names as the main role's record and the name changes carry them, split by backslashes: its own
// first, its guild's third when it has one, its spouse's sixth when it is married; empty places at the end
// are left out.
std::string AllName(const Game& game, const Role& role);

}  // namespace ostrel::testserver
