/*
 * Moves a piece into the bag in one of two ways: a stacking item is added anew and its old piece
 * removed, while any other keeps its record and only changes place.
 */
#include "testserver/game/handlers/BagArrivals.h"

#include <optional>
#include <stdexcept>

#include "testserver/game/Game.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {

bool BringIntoBag(Game& game, uint32_t role_id, const StoredItem& piece, ItemGetType reason, int cells) {
  ItemStore store = Store(game);
  if (StackSizeOf(game, piece.item_id) > 1) {
    StoredItem arriving = piece;
    arriving.series = 0;
    if (!PutIntoBag(game, role_id, arriving, reason, cells)) return false;
    // The bag already holds the goods here, so returning false would leave them in both places;
    // the throw lets the caller's transaction undo it.
    if (!store.Remove(piece.series)) throw std::runtime_error("the piece stays where it was");
    return true;
  }
  const std::optional<int> cell = store.FreeCell(role_id, ItemStore::BAG, 0, cells);
  if (!cell) return false;
  if (!store.Move(piece.series, ItemStore::BAG, *cell)) throw std::runtime_error("the piece is not moved");
  // `piece` still names the old place, so the client is told from a copy with the new cell.
  StoredItem moved = piece;
  moved.page = ItemStore::BAG;
  moved.cell = *cell;
  if (Session* session = SessionOf(game, role_id)) TellAdded(*session, moved, reason);
  return true;
}

}  // namespace ostrel::testserver
