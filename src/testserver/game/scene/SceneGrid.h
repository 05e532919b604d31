#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "testserver/game/scene/Tile.h"

namespace ostrel::testserver {

// Ids filed by the square of tiles they stand in, so that what is within a box round a tile is found by
// looking at the few squares the box meets instead of at everything in the scene. The caller says where an
// id stands; the grid keeps no tiles of its own.
class SceneGrid {
 public:
  // The side of a square, in tiles: about half a player's sight, so that a box meets a few squares a side.
  static constexpr int CELL_SIZE = 8;

  void Add(int64_t id, Tile tile);
  // Nothing happens for an id that is not filed at that tile.
  void Remove(int64_t id, Tile tile);
  void Move(int64_t id, Tile from, Tile to);

  // The ids filed in the squares that the box of half sides `half_width` and `half_height` round `centre`
  // meets, in no order; some of them may stand just outside the box.
  std::vector<int64_t> Near(Tile centre, int half_width, int half_height) const;

  size_t Size() const { return size_; }

 private:
  static int64_t KeyOf(int cell_x, int cell_y);
  static int CellOf(int coordinate);

  std::unordered_map<int64_t, std::vector<int64_t>> cells_;
  size_t size_ = 0;
};

}  // namespace ostrel::testserver
