#pragma once

#include <cstdint>

#include "protocolcommon/protocol/BagMessages.h"
#include "testserver/game/ItemStore.h"

namespace ostrel::testserver {

class Game;

// Brings a piece the role keeps outside its bag (a prize in the treasure warehouse, an item on the market) into
// its first `cells` bag cells, within the request's transaction. An item that stacks (StackSizeOf) goes onto
// the role's stacks of it first, then into free cells (PutIntoBag), and the piece outside is gone; one that
// does not stack keeps its series and moves into the first free cell. The role's client is told as
// PutIntoBag tells it. False, with nothing moved, when it does not fit; throws when a write fails.
bool BringIntoBag(Game& game, uint32_t role_id, const StoredItem& piece, ItemGetType reason, int cells);

}  // namespace ostrel::testserver
