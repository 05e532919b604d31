#pragma once

#include <array>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "mapfile/MapZones.h"

namespace ostrel {

struct TilePoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const TilePoint&) const = default;
};

// A shortest path over the eight directions of a tile map. A step costs its length in pixels, so a step up or
// down a tile half as high as it is wide costs half a step across; a diagonal step may not squeeze between
// two blocked tiles. What makes it fast:
// - Jump points. As a step's cost depends on its direction alone, the steps of a path may be taken in any
//   order for the same cost, so the search follows one order only (diagonal steps first): it runs along
//   straight and diagonal lines and stops only at the tiles where a blocked tile beside the line opens a way
//   that no other order takes.
// - Precomputed costs from four landmarks, the tiles of the largest area nearest the map's four corners,
//   measured when the map is taken and kept in 16 bits a tile each: no path from a tile to the end is cheaper
//   than the difference of their costs from a landmark. Far round the rim, one of them lies beyond or behind
//   most pairs of tiles, where its bound is tight; through a maze it is worth many times the distance as the
//   crow flies. A search asks only the three landmarks whose bounds at its start are highest.
// - Open tiles in buckets by their estimated total rather than in a heap, and no allocation in a search:
//   buffers are sized when the finder takes a map.
// Zone changes keep the bounds true: closing a tile makes no path cheaper, and opening one lowers the costs
// that its new steps make too high. A landmark's costs also tell the passable tiles it reaches from the
// others, so a target walled off from the start is refused without a search.
class PathFinder {
 public:
  // The largest map taken, in tiles.
  static constexpr int MAX_SIDE = 16384;
  static constexpr int MAX_TILES = 16 * 1024 * 1024;
  // The most jump points that one search expands before it gives up.
  static constexpr int MAX_JUMP_POINTS = 1 << 21;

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

  // The path is a shortest one to a passable tile within `range` tiles of `target` (in both directions); the
  // start may be blocked itself. The answer is the start followed by the tiles where the
  // direction changes and the last tile; it is empty when nothing within range can be reached or a point lies
  // off the map, and holds the start alone when the start is already there. It stays until the next search or
  // map.
  std::span<const TilePoint> Find(TilePoint start, TilePoint target, int range);
  // The answer of the last search.
  std::span<const TilePoint> Path() const { return path_; }

 private:
  // A tile of the padded grid as the last search that reached it knows it.
  struct Tile {
    uint32_t cost = 0;
    int32_t parent = 0;     // The jump point it was first reached from at its cost.
    uint16_t search = 0;    // The search that reached it.
    uint8_t direction = 0;  // Of the line from the parent.
    // A bit for each direction of a line that reached it at its cost, and one for each of those whose lines
    // the search has followed. A tile reached as cheaply along two lines goes on along the lines of both.
    uint8_t arrivals = 0;
    uint8_t expanded = 0;
  };
  // The open tiles hang in one list per bucket of their estimated total, whose heads follow the tiles'. The
  // total never falls, and rises by at most twice the cost of a line, so the buckets run round a ring.
  struct Link {
    int32_t next = 0;
    int32_t previous = 0;
  };
  // A tile whose cost from a landmark is being lowered.
  struct Lowered {
    uint32_t cost = 0;
    int32_t index = 0;
    bool operator>(const Lowered& other) const { return cost > other.cost; }
  };

  // What the costs from a landmark hold besides costs: a passable tile that the landmark does not reach, a
  // blocked tile, and a tile of the border round the map. Costs are kept in 16 bits: one beyond SATURATED is
  // kept as SATURATED, which bounds no less truly, as two costs kept so differ by no more than the costs.
  using Cost = uint16_t;
  static constexpr uint32_t SATURATED = UINT16_MAX - 3;
  static constexpr uint32_t UNREACHED = UINT16_MAX - 2;
  static constexpr uint32_t BLOCKED = UINT16_MAX - 1;
  static constexpr uint32_t BORDER = UINT16_MAX;
  static constexpr int LANDMARKS = 4;
  // How many of them a search asks.
  static constexpr size_t ACTIVE_LANDMARKS = 3;
  // Costs from a landmark are measured with a ring of buckets, one for each cost below the dearest step.
  static constexpr uint32_t RING = 16;
  static_assert(RING > STEP_DIAGONAL && RING > STEP_ACROSS);
  // What a search knows of the tiles within range of its target: the lowest and the highest cost of them that
  // a landmark reaches, and whether some of them are reached and some not.
  struct Goal {
    uint32_t low[LANDMARKS] = {};
    uint32_t high[LANDMARKS] = {};
    bool reached = false;
    bool unreached = false;
  };
  // Tile numbers are divided by the row through a multiplication, exact while number × row < 2^RECIPROCAL.
  static constexpr int RECIPROCAL = 40;
  static constexpr uint64_t MOST_PADDED_TILES = uint64_t{MAX_TILES} + 4 * MAX_SIDE + 4;
  static_assert(MOST_PADDED_TILES * (MAX_SIDE + 2) < (uint64_t{1} << RECIPROCAL));

  bool Contains(TilePoint tile) const {
    return tile.x >= 0 && tile.y >= 0 && tile.x < width_ && tile.y < height_;
  }
  int32_t IndexOf(int x, int y) const { return (y + 1) * row_ + x + 1; }
  TilePoint PointOf(int32_t index) const;
  bool IsBlocked(int32_t index) const { return costs_[0][static_cast<size_t>(index)] >= BLOCKED; }
  uint32_t OpenSteps(int32_t index) const;
  template <typename Visit>
  void ForEachStep(int32_t index, uint32_t open, Visit visit) const;
  size_t Measure(std::vector<Cost>& costs, int32_t landmark, std::span<const uint8_t> open_steps);
  std::array<int32_t, LANDMARKS> AreaCorners(const std::vector<Cost>& costs) const;
  void Lower(std::vector<Cost>& costs, int32_t opened);
  bool ScanGoal(TilePoint start, TilePoint target, int range, Goal& goal) const;
  uint16_t NextSearch();
  int32_t Search(TilePoint start, TilePoint target, int range, const Goal& goal);
  void TracePath(int32_t goal, int32_t first);

  int width_ = 0;
  int height_ = 0;
  int row_ = 2;  // Of the padded grid, whose border saves bounds checks.
  uint64_t row_reciprocal_ = 0;
  bool ignore_block_ = false;
  // Of each tile of the padded grid and each landmark: the tile's cost from the landmark, or what else the
  // tile is; the first landmark's stand for the grid of blocked tiles too, and the others keep a closed
  // tile's cost. A cost never exceeds that of a neighbour by more than the step between them, which is all
  // that the estimates need: costs measured before a tile closed stay as they are.
  std::array<std::vector<Cost>, LANDMARKS> costs_;
  // A bucket of tiles waiting to be measured, of which the first `size` count.
  struct Bucket {
    std::vector<int32_t> tiles;
    size_t size = 0;
  };
  std::array<Bucket, RING> ring_;
  std::vector<Tile> tiles_;
  std::vector<Link> links_;
  int32_t heads_ = 0;     // Where the heads begin.
  uint32_t buckets_ = 1;  // A power of two.
  std::vector<Lowered> lowered_;
  uint16_t search_ = 0;
  std::vector<TilePoint> path_;
};

}  // namespace ostrel
