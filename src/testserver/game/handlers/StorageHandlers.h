#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The storage pages of the table server/config/item/BagConfig, the storage's password lock (kept as a
// digest; a storage with a password is locked at each entry) and its money within the table's limits.
// An item is stored only on a page the role's VIP grade opens (DepotOpenCondition). A locked storage refuses
// every move; every refusal, a store that does not take a change among them, is told
// to the player as a tip, with nothing changed.
void AddStorageHandlers(Game& game);

}  // namespace ostrel::testserver
