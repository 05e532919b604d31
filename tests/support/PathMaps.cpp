/*
 * Builds zone grids for path searches, and runs a plain A* over them. Tile (x, y) is stored at y *
 * width + x, and the random grids take a seeded std::mt19937 reduced with %, so a seed gives the
 * same map on each run. PathCost and TextbookAStar both price steps with PathFinder::Octile, which
 * keeps their totals in the same units.
 */
#include "support/PathMaps.h"

#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <unordered_map>

#include "mapfile/MapZones.h"

namespace ostrel::test {

Zones MazeOfWalls() {
  constexpr int SIDE = 300;
  Zones zones{SIDE, SIDE, std::vector<int>(SIDE * SIDE, ZONE_TYPE_NORMAL)};
  std::mt19937 random(7);
  // Walls fill rows 10, 22, 34 and so on up to 286. The three gap draws may hit the same column,
  // so a wall has one to three gaps.
  for (int wall = 10; wall < SIDE - 5; wall += 12) {
    for (int x = 0; x < SIDE; ++x) zones.values[wall * SIDE + x] = ZONE_TYPE_BLOCK;
    for (int gap = 0; gap < 3; ++gap)
      zones.values[wall * SIDE + static_cast<int>(random() % SIDE)] = ZONE_TYPE_NORMAL;
  }
  for (int i = 0; i < SIDE * SIDE / 20; ++i) {
    const int x = static_cast<int>(random() % SIDE), y = static_cast<int>(random() % SIDE);
    // Rows with y % 12 == 10 hold the walls and are skipped, so a scattered block can't close a
    // gap.
    if (y % 12 != 10) zones.values[y * SIDE + x] = ZONE_TYPE_BLOCK;
  }
  zones.values[0] = zones.values[SIDE * SIDE - 1] = ZONE_TYPE_NORMAL;
  return zones;
}

Zones MazeWithAWalledInTile() {
  Zones zones = MazeOfWalls();
  // The target is tile 298 * 300 + 298 = 89698. Since 298 % 12 is 10, the scattering left its row
  // alone and it is free; the ring around it also blocks the corner (299, 299).
  const int side = zones.width, target = (side - 2) * side + side - 2;
  for (const int around : {-side - 1, -side, -side + 1, -1, 1, side - 1, side, side + 1}) {
    zones.values[target + around] = ZONE_TYPE_BLOCK;
  }
  return zones;
}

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

uint32_t PathCost(const std::vector<TilePoint>& points) {
  uint32_t cost = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto dx = static_cast<uint32_t>(std::abs(points[i].x - points[i - 1].x));
    const auto dy = static_cast<uint32_t>(std::abs(points[i].y - points[i - 1].y));
    cost += PathFinder::Octile(dx, dy);
  }
  return cost;
}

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
    // A tile is pushed again whenever a cheaper way to it turns up, so the dearer entries still
    // queued are dropped here.
    if (closed[tile]) continue;
    closed[tile] = true;
    if (tile == goal) {
      std::vector<TilePoint> path;
      // When the start is the target, this loop doesn't run and the path is that one tile.
      for (int at = goal; at != first; at = came_from[at]) path.push_back({at % width, at / width});
      path.push_back(start);
      return {path.rbegin(), path.rend()};
    }
    const int x = tile % width, y = tile / width;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !passable(x + dx, y + dy)) continue;
        // A diagonal step may pass one blocked neighbour, but not squeeze between two.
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

}  // namespace ostrel::test
