#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include "AllocationCount.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "native/FileUtils.h"
#include "native/GameMap.h"
#include "native/map/MapZones.h"
#include "native/map/PathFinder.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

// A map's zones, row by row.
struct Zones {
  int width = 0;
  int height = 0;
  std::vector<int> values;
};

// Walls across the map, each with a few gaps, and scattered blocks: a search has to wind its way.
Zones MazeOfWalls() {
  constexpr int SIDE = 300;
  Zones zones{SIDE, SIDE, std::vector<int>(SIDE * SIDE, ZONE_TYPE_NORMAL)};
  std::mt19937 random(7);
  for (int wall = 10; wall < SIDE - 5; wall += 12) {
    for (int x = 0; x < SIDE; ++x) zones.values[wall * SIDE + x] = ZONE_TYPE_BLOCK;
    for (int gap = 0; gap < 3; ++gap)
      zones.values[wall * SIDE + static_cast<int>(random() % SIDE)] = ZONE_TYPE_NORMAL;
  }
  for (int i = 0; i < SIDE * SIDE / 20; ++i) {
    const int x = static_cast<int>(random() % SIDE), y = static_cast<int>(random() % SIDE);
    if (y % 12 != 10) zones.values[y * SIDE + x] = ZONE_TYPE_BLOCK;
  }
  zones.values[0] = zones.values[SIDE * SIDE - 1] = ZONE_TYPE_NORMAL;
  return zones;
}

// The maze, with the tile next to its far corner walled in all round.
Zones MazeWithAWalledInTile() {
  Zones zones = MazeOfWalls();
  const int side = zones.width, target = (side - 2) * side + side - 2;
  for (const int around : {-side - 1, -side, -side + 1, -1, 1, side - 1, side, side + 1}) {
    zones.values[target + around] = ZONE_TYPE_BLOCK;
  }
  return zones;
}

// Open ground with three tiles in ten blocked at random, in shadow as often as not; the corners are free.
Zones ScatteredBlocks(int side, uint32_t seed) {
  Zones zones{side, side, std::vector<int>(static_cast<size_t>(side) * side, ZONE_TYPE_NORMAL)};
  std::mt19937 random(seed);
  for (int& zone : zones.values) {
    if (random() % 10 < 3)
      zone = random() % 2 == 0 ? ZONE_TYPE_BLOCK : ZONE_TYPE_BLOCK + ZoneType::ShadowDelta;
  }
  zones.values.front() = zones.values.back() = ZONE_TYPE_NORMAL;
  return zones;
}

// The zones as a map file, each row as runs of one value.
std::string MapFileText(const Zones& zones) {
  std::string text = fmt::format(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map>\n  <id>2</id>\n  <res_id>0</res_id>\n"
      "  <logic_width>{}</logic_width>\n  <logic_height>{}</logic_height>\n  <zones>\n",
      zones.width, zones.height);
  for (int y = 0; y < zones.height; ++y) {
    text += fmt::format("    <row y=\"{}\">", y);
    const int* row = zones.values.data() + static_cast<size_t>(y) * zones.width;
    for (int x = 0; x < zones.width;) {
      int run = 1;
      while (x + run < zones.width && row[x + run] == row[x]) ++run;
      text += run == 1 ? fmt::format("{} ", row[x]) : fmt::format("{}*{} ", row[x], run);
      x += run;
    }
    text += "</row>\n";
  }
  return text + "  </zones>\n</map>\n";
}

// A headless host with one map object over `zones`, loaded from a map file.
class LoadedMap {
 public:
  explicit LoadedMap(const Zones& zones) {
    FileUtils::Instance->setSearchPaths({package_.path()});
    package_.Write("data/" + PATH, MapFileText(zones));
    loaded_ = map_->load(PATH);
  }

  static inline const std::string PATH = "config/map/2.xml";

  test::TestHost host_;
  test::TempDir package_;
  std::unique_ptr<GameMap> map_ = GameMap::create(Director::Instance->getGameScene());
  bool loaded_ = false;
};

// What a path of tile points (straight or diagonal legs) costs in the finder's units.
uint32_t PathCost(const std::vector<TilePoint>& points) {
  uint32_t cost = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto dx = static_cast<uint32_t>(std::abs(points[i].x - points[i - 1].x));
    const auto dy = static_cast<uint32_t>(std::abs(points[i].y - points[i - 1].y));
    cost += PathFinder::Octile(dx, dy);
  }
  return cost;
}

// A* as the textbook writes it, with the same steps, costs and estimate as the map's: the grid of blocked
// tiles is built for the call, the open tiles wait in a std::priority_queue, and costs, parents and the
// closed set live in std::unordered_map. Every tile of the path, the start first; empty when there is none.
std::vector<TilePoint> TextbookAStar(const Zones& zones, TilePoint start, TilePoint target) {
  const int width = zones.width, height = zones.height;
  std::vector<bool> blocked(zones.values.size());
  for (size_t i = 0; i < zones.values.size(); ++i) blocked[i] = IsBlockZone(zones.values[i]);
  const auto passable = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && !blocked[static_cast<size_t>(y) * width + x];
  };
  const auto estimate = [&](int x, int y) {
    return PathFinder::Octile(static_cast<uint32_t>(std::abs(x - target.x)),
                              static_cast<uint32_t>(std::abs(y - target.y)));
  };

  using Entry = std::pair<uint32_t, int>;  // Estimated total, tile.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::unordered_map<int, uint32_t> cost_of;
  std::unordered_map<int, int> came_from;
  std::unordered_map<int, bool> closed;
  const int first = start.y * width + start.x, goal = target.y * width + target.x;
  cost_of[first] = 0;
  open.push({estimate(start.x, start.y), first});
  while (!open.empty()) {
    const int tile = open.top().second;
    open.pop();
    if (closed[tile]) continue;
    closed[tile] = true;
    if (tile == goal) {
      std::vector<TilePoint> path;
      for (int at = goal; at != first; at = came_from[at]) path.push_back({at % width, at / width});
      path.push_back(start);
      return {path.rbegin(), path.rend()};
    }
    const int x = tile % width, y = tile / width;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !passable(x + dx, y + dy)) continue;
        if (dx != 0 && dy != 0 && !passable(x + dx, y) && !passable(x, y + dy)) continue;
        const int next = tile + dy * width + dx;
        if (closed.contains(next)) continue;
        const uint32_t cost = cost_of[tile] + PathFinder::Octile(std::abs(dx), std::abs(dy));
        const auto known = cost_of.find(next);
        if (known != cost_of.end() && known->second <= cost) continue;
        cost_of[next] = cost;
        came_from[next] = tile;
        open.push({cost + estimate(x + dx, y + dy), next});
      }
    }
  }
  return {};
}

struct SearchCase {
  std::function<Zones()> zones;
  TilePoint start;
  TilePoint target;
  bool reachable;
};

const SearchCase MAZE_CORNER_TO_CORNER{MazeOfWalls, {0, 0}, {299, 299}, true};
const SearchCase MAZE_WALLED_IN_TARGET{MazeWithAWalledInTile, {0, 0}, {298, 298}, false};
// Seed 1 leaves both corners on the open ground that spans the map.
const SearchCase SCATTERED_512{[] { return ScatteredBlocks(512, 1); }, {0, 0}, {511, 511}, true};

// The map object's search, as the scene asks for it: after the first search on a map, none allocates.
// Budget: 1 ms corner to corner on the 300 × 300 maze, and five times faster than the textbook on every map.
void MapSearch(benchmark::State& state, const SearchCase& test) {
  const Zones zones = test.zones();
  LoadedMap loaded(zones);
  GameMap& map = *loaded.map_;
  const auto path = [&] {
    std::vector<TilePoint> points = {test.start};
    for (int i = 1, count = map.findPath(test.start, test.target, 0); i < count; ++i) {
      points.push_back(map.getFindPathPoint(i));
    }
    return points.size() > 1 ? points : std::vector<TilePoint>{};
  }();
  if (!loaded.loaded_ || path.empty() == test.reachable ||
      PathCost(path) != PathCost(TextbookAStar(zones, test.start, test.target))) {
    state.SkipWithError("the map's path is not the textbook's, or not as expected");
    return;
  }

  int count = 0;
  const int64_t allocations_before = allocation_count;
  for (auto _ : state) {
    count = map.findPath(test.start, test.target, 0);
    benchmark::DoNotOptimize(count);
  }
  const int64_t allocations = allocation_count - allocations_before;
  if (allocations != 0) state.SkipWithError("a search allocated");
  state.counters["points"] = count;
  state.counters["cost"] = PathCost(path);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(MapSearch, MazeCornerToCorner, MAZE_CORNER_TO_CORNER)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MapSearch, MazeWalledInTarget, MAZE_WALLED_IN_TARGET)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MapSearch, Scattered512CornerToCorner, SCATTERED_512)->Unit(benchmark::kMicrosecond);

// The yardstick for MapSearch: the same requests on the same maps.
void TextbookSearch(benchmark::State& state, const SearchCase& test) {
  const Zones zones = test.zones();
  size_t tiles = 0;
  for (auto _ : state) {
    tiles = TextbookAStar(zones, test.start, test.target).size();
    benchmark::DoNotOptimize(tiles);
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK_CAPTURE(TextbookSearch, MazeCornerToCorner, MAZE_CORNER_TO_CORNER)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextbookSearch, MazeWalledInTarget, MAZE_WALLED_IN_TARGET)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextbookSearch, Scattered512CornerToCorner, SCATTERED_512)->Unit(benchmark::kMicrosecond);

// Budget: 15 ms to load a 256 × 256 map file whose rows are broken into runs by scattered blocks: reading the
// file, its zones, and the grid of blocked tiles.
void LoadMapFile(benchmark::State& state) {
  LoadedMap loaded(ScatteredBlocks(256, 5));
  if (!loaded.loaded_) state.SkipWithError("the map file did not load");
  for (auto _ : state) benchmark::DoNotOptimize(loaded.map_->load(LoadedMap::PATH));
  state.counters["bytes"] =
      static_cast<double>(FileUtils::Instance->getStringFromFile("data/" + LoadedMap::PATH).size());
}
BENCHMARK(LoadMapFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
