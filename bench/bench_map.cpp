#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "mapfile/MapZones.h"
#include "native/FileUtils.h"
#include "native/GameMap.h"
#include "native/map/PathFinder.h"
#include "support/PathMaps.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using test::MazeOfWalls;
using test::MazeWithAWalledInTile;
using test::PathCost;
using test::ScatteredBlocks;
using test::TextbookAStar;
using test::Zones;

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

struct SearchCase {
  std::function<Zones()> zones;
  TilePoint start;
  TilePoint target;
  bool reachable;
  // The budget: the most microseconds a search may take, and the least times faster than the textbook's
  // search of the same run it must be.
  double most_us = 1000;
  double least_ratio = 30;
};

const SearchCase MAZE_CORNER_TO_CORNER{MazeOfWalls, {0, 0}, {299, 299}, true, 250, 100};
const SearchCase MAZE_WALLED_IN_TARGET{MazeWithAWalledInTile, {0, 0}, {298, 298}, false};
// Seed 1 leaves both corners on the open ground that spans the map.
const SearchCase SCATTERED_512{[] { return ScatteredBlocks(512, 1); }, {0, 0}, {511, 511}, true};

// The mean of a few textbook searches, in microseconds, timed as MapSearch times its own.
double TextbookMicroseconds(const Zones& zones, const SearchCase& test) {
  constexpr int RUNS = 3;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < RUNS; ++run) {
    benchmark::DoNotOptimize(TextbookAStar(zones, test.start, test.target).size());
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / RUNS;
}

// The map object's search, as the scene asks for it: after the first search on a map, none allocates.
// Budget: the case's time on every map (1 ms unless it says less), and as many times faster than the textbook
// of the same run as the case says (30 unless it says more): `ratio_to_textbook`. The benchmark fails when
// either is broken.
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

  const double textbook_us = TextbookMicroseconds(zones, test);
  // The textbook's searches have pushed the map's tiles out of the caches; one search brings them back, so
  // that a run of one search, the first that the library times, is judged as warm as the longer runs.
  int count = map.findPath(test.start, test.target, 0);
  const int64_t allocations_before = allocation_count;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    count = map.findPath(test.start, test.target, 0);
    benchmark::DoNotOptimize(count);
  }
  const double search_us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  const int64_t allocations = allocation_count - allocations_before;
  if (allocations != 0) state.SkipWithError("a search allocated");
  if (search_us > test.most_us || textbook_us < test.least_ratio * search_us) {
    const std::string broken = "a search took " + std::to_string(search_us) + " us (" +
                               std::to_string(state.iterations()) + " searches), " +
                               std::to_string(textbook_us / search_us) +
                               " times faster than the textbook; budget " + std::to_string(test.most_us) +
                               " us and " + std::to_string(test.least_ratio) + " times";
    state.SkipWithError(broken.c_str());
  }
  state.counters["ratio_to_textbook"] = textbook_us / search_us;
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

// What the map's upkeep costs as a walker steps on: its tile closes and the one it leaves is given back, on
// the maze of MapSearch, after which the search is still as cheap.
void ZoneChangesOfAWalker(benchmark::State& state) {
  LoadedMap loaded(MazeOfWalls());
  GameMap& map = *loaded.map_;
  int x = 0;
  for (auto _ : state) {
    map.setZoneInfo(x + 1, 1, ZONE_TYPE_BLOCK);
    map.resetZoneInfo(x, 1);
    x = (x + 1) % (map.getLogicWidth() - 1);
  }
  map.resetZoneInfo(x, 1);
  benchmark::DoNotOptimize(map.findPath({0, 0}, {299, 299}, 0));
}
BENCHMARK(ZoneChangesOfAWalker)->Unit(benchmark::kMicrosecond);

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

// Budget: within the 15 ms of LoadMapFile, and 8 bytes a tile: what the path finder works out when it takes a
// 256 × 256 map, its landmarks' costs above all.
// The benchmark fails when the time is broken.
void TakeMapForPaths(benchmark::State& state) {
  constexpr double MOST_MS = 15;
  const Zones zones = ScatteredBlocks(256, 5);
  PathFinder finder;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    finder.SetMap(zones.width, zones.height, zones.values);
    benchmark::DoNotOptimize(finder.Find({0, 0}, {0, 0}, 0).size());
  }
  const double take_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  if (take_ms > MOST_MS) {
    const std::string broken = "taking the map took " + std::to_string(take_ms) + " ms; budget 15 ms";
    state.SkipWithError(broken.c_str());
  }
}
BENCHMARK(TakeMapForPaths)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
