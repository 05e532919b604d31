#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The worn equipment, kept in the store as the role's items on the page ItemStore::WORN, a cell per slot. The
// list answers CSGetOwnEquipInfo, which the client sends on entering. A bag piece is worn in the slot of its
// type (of the world file's "items") and the seat's hand, when the role meets its use conditions; the piece
// worn there goes back to the bag in the same transaction. A piece taken off goes into the first free bag
// cell, and a full bag is answered with SCBagIsNotEnough. The fashion display switches are only logged. Every
// refusal is logged and answered with nothing else.
void AddWearHandlers(Game& game);

}  // namespace ostrel::testserver
