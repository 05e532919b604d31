/*
 * Files ids in a hash map of squares, each keyed by its two cell numbers packed into one integer.
 * Adding, removing and searching all round a tile to its square in the same way.
 */
#include "testserver/game/scene/SceneGrid.h"

#include <algorithm>

namespace ostrel::testserver {

int64_t SceneGrid::KeyOf(int cell_x, int cell_y) {
  // Without the unsigned cast a negative `cell_y` would spread its sign over the upper half, which
  // holds `cell_x`.
  return (static_cast<int64_t>(cell_x) << 32) | static_cast<uint32_t>(cell_y);
}

// -1 and -8 give cell -1 and -9 gives -2, where plain division would put -1 into cell 0.
int SceneGrid::CellOf(int coordinate) {
  // Rounds down for tiles left of or below the origin too, so that each square holds CELL_SIZE tiles.
  return coordinate >= 0 ? coordinate / CELL_SIZE : -((-coordinate + CELL_SIZE - 1) / CELL_SIZE);
}

void SceneGrid::Add(int64_t id, Tile tile) {
  cells_[KeyOf(CellOf(tile.x), CellOf(tile.y))].push_back(id);
  ++size_;
}

void SceneGrid::Remove(int64_t id, Tile tile) {
  const auto cell = cells_.find(KeyOf(CellOf(tile.x), CellOf(tile.y)));
  if (cell == cells_.end()) return;
  std::vector<int64_t>& ids = cell->second;
  // Order within a square is free, so the last id fills the gap.
  const auto found = std::ranges::find(ids, id);
  if (found == ids.end()) return;
  *found = ids.back();
  ids.pop_back();
  --size_;
  if (ids.empty()) cells_.erase(cell);
}

void SceneGrid::Move(int64_t id, Tile from, Tile to) {
  if (CellOf(from.x) == CellOf(to.x) && CellOf(from.y) == CellOf(to.y)) return;
  // `from` must lie in the id's present square: Remove ignores a miss, and Add would then file the
  // id twice.
  Remove(id, from);
  Add(id, to);
}

std::vector<int64_t> SceneGrid::Near(Tile centre, int half_width, int half_height) const {
  std::vector<int64_t> ids;
  const int left = CellOf(centre.x - half_width), right = CellOf(centre.x + half_width);
  const int bottom = CellOf(centre.y - half_height), top = CellOf(centre.y + half_height);
  for (int cell_x = left; cell_x <= right; ++cell_x) {
    for (int cell_y = bottom; cell_y <= top; ++cell_y) {
      const auto cell = cells_.find(KeyOf(cell_x, cell_y));
      if (cell != cells_.end()) ids.insert(ids.end(), cell->second.begin(), cell->second.end());
    }
  }
  return ids;
}

}  // namespace ostrel::testserver
