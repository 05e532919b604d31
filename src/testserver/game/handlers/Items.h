#pragma once

#include <cstdint>

#include "testserver/game/Game.h"

// What the bag's and the storage's handlers share.
namespace ostrel::testserver {

// The role's open bag cells, from its record.
int BagCells(Game& game, const Session& session);
// The connection of a role in the world; null when it is not there.
Session* SessionOf(Game& game, uint32_t role_id);

}  // namespace ostrel::testserver
