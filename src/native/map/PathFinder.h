#pragma once

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "native/map/MapZones.h"

namespace ostrel {

struct TilePoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const TilePoint&) const = default;
};

// A* over the eight directions of a tile map. A step costs its length in pixels, so a step up or down a tile
// half as high as it is wide costs half a step across; a diagonal step may not squeeze between two blocked
// tiles. The finder keeps the steps open from every tile, brought up to date tile by tile as zones change,
// and buffers sized when it takes a map, so that a search allocates nothing.
class PathFinder {
 public:
  // The largest map taken, in tiles.
  static constexpr int MAX_SIDE = 16384;
  static constexpr int MAX_TILES = 16 * 1024 * 1024;
  // The most tiles that one search closes before it gives up.
  static constexpr int MAX_CLOSED_TILES = 1 << 21;

  // Step costs in units of STEP_UNIT pixels (8 for tiles of 64 × 32): a step across, a step up or down, and a
  // diagonal step (the hypotenuse, rounded: 9 for √80).
  static constexpr int STEP_UNIT = std::gcd(MAP_TILE_WIDTH, MAP_TILE_HEIGHT) / 4;
  static constexpr uint32_t STEP_ACROSS = MAP_TILE_WIDTH / STEP_UNIT;
  static constexpr uint32_t STEP_UP = MAP_TILE_HEIGHT / STEP_UNIT;
  static constexpr uint32_t STEP_DIAGONAL = [] {
    const uint32_t square = 4 * (STEP_ACROSS * STEP_ACROSS + STEP_UP * STEP_UP);
    uint32_t twice = 0;  // The whole part of twice the hypotenuse.
    while ((twice + 1) * (twice + 1) <= square) ++twice;
    return (twice + 1) / 2;
  }();

  // The cheapest cost of `dx` × `dy` tiles over open ground.
  static constexpr uint32_t Octile(uint32_t dx, uint32_t dy) {
    const uint32_t diagonal = dx < dy ? dx : dy;
    return STEP_DIAGONAL * diagonal + STEP_ACROSS * (dx - diagonal) + STEP_UP * (dy - diagonal);
  }

  // Takes a map of `width` × `height` tiles whose zones lie row by row (0 × 0 for no map). The buffers keep
  // their memory while the size stays. A map that the zones do not fill, or a larger one than the finder
  // takes, is logged and taken as no map.
  void SetMap(int width, int height, std::span<const int> zones);
  // Tile (x, y) of the map now has `zone`; a tile outside the map is ignored.
  void SetZone(int x, int y, int zone);
  // While set, paths go through blocked tiles.
  void SetIgnoreBlock(bool ignore) { ignore_block_ = ignore; }
  bool IsIgnoreBlock() const { return ignore_block_; }

  // The path ends on the first passable tile within `range` tiles of `target` (in both directions) that the
  // search reaches; the start may be blocked itself. The answer is the start followed by the tiles where the
  // direction changes and the last tile; it is empty when nothing within range can be reached or a point lies
  // off the map, and holds the start alone when the start is already there. It stays until the next search or
  // map.
  std::span<const TilePoint> Find(TilePoint start, TilePoint target, int range);
  // The answer of the last search.
  std::span<const TilePoint> Path() const { return path_; }


 private:
  // A tile of the padded grid: the steps open from it, and what the last search that reached it knows. Eight
  // bytes, so that the tiles round a tile share few cache lines.
  struct Tile {
    uint32_t cost = 0;
    // The search that reached the tile (from bit 3 on) and the direction of its step there.
    uint16_t mark = 0;
    // A bit per direction of an open step: the low byte counts blocked tiles, the high byte only the border.
    uint16_t steps = 0;
  };
  // The open tiles hang in one list per bucket, whose heads follow the tiles'.
  struct Link {
    int32_t next = 0;
    int32_t previous = 0;
  };

  // Of a tile of the padded grid: why it blocks.
  static constexpr uint8_t BLOCK_ZONE = 1;
  static constexpr uint8_t BORDER = 2;
  // Open tiles, by their estimated total, which never falls and never rises by more than two steps at a time.
  // Buckets push and pop in a few steps however many tiles are open, where a binary heap measured well over
  // twice as slow on the maps of bench_map.
  static constexpr uint32_t BUCKETS = 32;
  static_assert(BUCKETS > 2 * STEP_DIAGONAL && STEP_DIAGONAL < STEP_ACROSS + STEP_UP);
  // Tile numbers are divided by the row through a multiplication, exact while number × row < 2^RECIPROCAL.
  static constexpr int RECIPROCAL = 40;
  static constexpr uint64_t MOST_PADDED_TILES = uint64_t{MAX_TILES} + 4 * MAX_SIDE + 4;
  static_assert(MOST_PADDED_TILES * (MAX_SIDE + 2) < (uint64_t{1} << RECIPROCAL));

  bool Contains(TilePoint tile) const {
    return tile.x >= 0 && tile.y >= 0 && tile.x < width_ && tile.y < height_;
  }
  int32_t IndexOf(int x, int y) const { return (y + 1) * row_ + x + 1; }
  TilePoint PointOf(int32_t index) const;
  void UpdateSteps(int x, int y);
  bool HasGoal(TilePoint start, TilePoint target, int range) const;
  uint32_t NextSearch();
  int32_t Search(TilePoint start, TilePoint target, int range);
  void TracePath(int32_t goal, int32_t first);

  int width_ = 0;
  int height_ = 0;
  int row_ = 2;  // Of the padded grid, whose border saves bounds checks.
  uint64_t row_reciprocal_ = 0;
  bool ignore_block_ = false;
  std::vector<uint8_t> grid_;
  std::vector<Tile> tiles_;
  std::vector<Link> links_;  // The padded grid's, then the heads of the buckets.
  int32_t heads_ = 0;        // Where the heads begin.
  uint32_t search_ = 0;
  std::vector<TilePoint> path_;
};

}  // namespace ostrel
