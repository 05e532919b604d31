#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "native/map/MapZones.h"
#include "native/map/PathFinder.h"

namespace ostrel {
namespace {

constexpr int SIDE = 300;

// Walls across the map, each with a few gaps, and scattered blocks: a search has to wind its way.
std::vector<int> MazeOfWalls() {
  std::vector<int> zones(SIDE * SIDE, ZONE_TYPE_NORMAL);
  std::mt19937 random(7);
  for (int wall = 10; wall < SIDE - 5; wall += 12) {
    for (int x = 0; x < SIDE; ++x) zones[wall * SIDE + x] = ZONE_TYPE_BLOCK;
    for (int gap = 0; gap < 3; ++gap)
      zones[wall * SIDE + static_cast<int>(random() % SIDE)] = ZONE_TYPE_NORMAL;
  }
  for (int i = 0; i < SIDE * SIDE / 20; ++i) {
    const int x = static_cast<int>(random() % SIDE), y = static_cast<int>(random() % SIDE);
    if (y % 12 != 10) zones[y * SIDE + x] = ZONE_TYPE_BLOCK;
  }
  zones[0] = zones[SIDE * SIDE - 1] = ZONE_TYPE_NORMAL;
  return zones;
}

// Budget: 5 ms, a third of a frame, for a corner-to-corner path on a 300 × 300 map of walls and obstacles.
void FindPathCornerToCorner(benchmark::State& state) {
  const std::vector<int> zones = MazeOfWalls();
  PathFinder finder;
  size_t points = 0;
  for (auto _ : state) {
    points = finder.Find(SIDE, SIDE, zones, false, {0, 0}, {SIDE - 1, SIDE - 1}, 0).size();
    benchmark::DoNotOptimize(points);
  }
  if (points < 2) state.SkipWithError("no path");
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(FindPathCornerToCorner)->Unit(benchmark::kMicrosecond);

// Budget: 5 ms for the worst case, a target walled in, so that the search combs every tile it can reach.
void FindPathToAWalledInTarget(benchmark::State& state) {
  std::vector<int> zones = MazeOfWalls();
  const int target = (SIDE - 2) * SIDE + SIDE - 2;
  for (const int around : {-SIDE - 1, -SIDE, -SIDE + 1, -1, 1, SIDE - 1, SIDE, SIDE + 1}) {
    zones[target + around] = ZONE_TYPE_BLOCK;
  }
  PathFinder finder;
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder.Find(SIDE, SIDE, zones, false, {0, 0}, {SIDE - 2, SIDE - 2}, 0).size());
  }
}
BENCHMARK(FindPathToAWalledInTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
