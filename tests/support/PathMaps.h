#pragma once

#include <cstdint>
#include <vector>

#include "native/map/PathFinder.h"

namespace ostrel::test {

// A map's zones, row by row.
struct Zones {
  int width = 0;
  int height = 0;
  std::vector<int> values;

  int& at(TilePoint tile) { return values[static_cast<size_t>(tile.y) * width + tile.x]; }
};

// 300 × 300 tiles: walls across the map, each with a few gaps, and scattered blocks, so that a search has to
// wind its way. The corners are free.
Zones MazeOfWalls();
// The maze, with the tile next to its far corner, (298, 298), walled in all round.
Zones MazeWithAWalledInTile();
// Open ground with three tiles in ten blocked at random, in shadow as often as not; the corners are free.
Zones ScatteredBlocks(int side, uint32_t seed);

// What a path of tile points (straight or diagonal legs) costs in the finder's units.
uint32_t PathCost(const std::vector<TilePoint>& points);

// A* as the textbook writes it, with the same steps, costs and estimate as the map's: the grid of blocked
// tiles is built for the call, the open tiles wait in a std::priority_queue, and costs, parents and the
// closed set live in std::unordered_map. Every tile of the path, the start first; empty when there is none.
std::vector<TilePoint> TextbookAStar(const Zones& zones, TilePoint start, TilePoint target);

}  // namespace ostrel::test
