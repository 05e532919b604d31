#pragma once

#include <array>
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
// diagonal step may not squeeze between two blocked tiles. The estimate is consistent, so the open tiles are
// kept in buckets by their estimated total, which never falls and never rises by more than two steps at a
// time. The buffers are kept from one search to the next.
class PathFinder {
 public:
  // The most tiles that one search closes before it gives up.
  static constexpr int MAX_CLOSED_TILES = 1 << 21;
  static constexpr size_t BUCKETS = 32;  // Of open tiles, by their estimated total.

  // `zones` holds width × height values row by row. The path ends on the first passable tile within `range`
  // tiles of `target` (in both directions) that the search reaches; the start may be blocked itself. The
  // answer is the start followed by the tiles where the direction changes and the last tile; it is empty when
  // nothing within range can be reached, and holds the start alone when the start is already there. Both
  // points must lie in the grid.
  std::vector<TilePoint> Find(int width, int height, std::span<const int> zones, bool ignore_block,
                              TilePoint start, TilePoint target, int range);

 private:
  // What a search knows of a tile of the padded grid, whose border of blocked tiles saves bounds checks.
  struct Tile {
    uint32_t cost = 0;
    int32_t parent = -1;
    uint32_t seen = 0;       // The search in which cost and parent were set.
    uint32_t closed = 0;     // The search in which the tile was closed.
    uint32_t direction = 0;  // Of the step that reached it, into STEPS.
  };

  void Prepare(int width, int height, std::span<const int> zones, bool ignore_block);

  int padded_width_ = 0;
  std::vector<Tile> tiles_;
  std::vector<uint8_t> blocked_;
  std::array<std::vector<int32_t>, BUCKETS> open_;
  uint32_t search_ = 0;
};

}  // namespace ostrel
