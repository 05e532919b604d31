#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The attack mode: a known mode becomes the role's attribute, kept in the store, and is answered with
// SCPKModeChange; any other is refused with a tip.
void AddPkHandlers(Game& game);

}  // namespace ostrel::testserver
