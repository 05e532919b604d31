#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostrel {

struct TilePoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const TilePoint&) const = default;
};

// A* over the eight directions of a tile grid. A step costs 10 along an axis and 14 on a diagonal; a
// diagonal step may not squeeze between two blocked tiles. The buffers are kept from one search to the next.
class PathFinder {
 public:
  // The most tiles that one search closes before it gives up.
  static constexpr int MAX_CLOSED_TILES = 1 << 21;

  // `zones` holds width × height values row by row. The path ends on the first passable tile within `range`
  // tiles of `target` (in both directions) that the search reaches; the start may be blocked itself. The
  // answer is the start followed by the tiles where the direction changes and the last tile; it is empty when
  // nothing within range can be reached, and holds the start alone when the start is already there. Both
  // points must lie in the grid.
  std::vector<TilePoint> Find(int width, int height, std::span<const int> zones, bool ignore_block,
                              TilePoint start, TilePoint target, int range);

 private:
  struct Open {
    uint32_t f;
    uint32_t h;
    int32_t index;
  };

  void Prepare(size_t tiles);

  std::vector<uint32_t> cost_;
  std::vector<int32_t> parent_;
  std::vector<uint32_t> seen_;    // The search in which a tile's cost and parent were set.
  std::vector<uint32_t> closed_;  // The search in which a tile was closed.
  std::vector<Open> open_;
  uint32_t search_ = 0;
};

}  // namespace ostrel
