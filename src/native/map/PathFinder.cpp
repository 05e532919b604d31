#include "native/map/PathFinder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "native/map/MapZones.h"

namespace ostrel {
namespace {

constexpr uint32_t STRAIGHT = 10;
constexpr uint32_t DIAGONAL = 14;

struct Step {
  int dx;
  int dy;
};
constexpr Step STEPS[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// The octile distance to the square of tiles within `range` of the target: never more than the true cost.
uint32_t Estimate(int x, int y, TilePoint target, int range) {
  const auto dx = static_cast<uint32_t>(std::max(std::abs(x - target.x) - range, 0));
  const auto dy = static_cast<uint32_t>(std::max(std::abs(y - target.y) - range, 0));
  return STRAIGHT * std::max(dx, dy) + (DIAGONAL - STRAIGHT) * std::min(dx, dy);
}

// Whether a tile within range can be stood on, so that a search does not comb the whole map for a target
// that is walled in. Wide ranges are not scanned.
bool HasGoal(TilePoint start, TilePoint target, int range, const auto& passable) {
  constexpr int SCANNED_RANGE = 8;
  if (range > SCANNED_RANGE || Estimate(start.x, start.y, target, range) == 0) return true;
  for (int y = target.y - range; y <= target.y + range; ++y) {
    for (int x = target.x - range; x <= target.x + range; ++x) {
      if (passable(x, y)) return true;
    }
  }
  return false;
}

}  // namespace

void PathFinder::Prepare(size_t tiles) {
  if (cost_.size() != tiles) {
    cost_.assign(tiles, 0);
    parent_.assign(tiles, -1);
    seen_.assign(tiles, 0);
    closed_.assign(tiles, 0);
    search_ = 0;
  }
  if (++search_ == 0) {  // The marks have wrapped round: none of them may pass for this search's.
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    search_ = 1;
  }
  open_.clear();
}

std::vector<TilePoint> PathFinder::Find(int width, int height, std::span<const int> zones, bool ignore_block,
                                        TilePoint start, TilePoint target, int range) {
  const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
  if (!inside(start.x, start.y) || !inside(target.x, target.y) ||
      zones.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return {};
  }
  range = std::max(range, 0);
  const auto passable = [&](int x, int y) {
    return inside(x, y) && (ignore_block || !IsBlockZone(zones[static_cast<size_t>(y) * width + x]));
  };
  if (!HasGoal(start, target, range, passable)) return {};
  const auto index_of = [width](int x, int y) { return static_cast<int32_t>(y * width + x); };

  // Lower cost first; among equals, the one nearer the goal.
  const auto later = [](const Open& a, const Open& b) { return a.f != b.f ? a.f > b.f : a.h > b.h; };
  Prepare(zones.size());
  const int32_t first = index_of(start.x, start.y);
  cost_[first] = 0;
  parent_[first] = -1;
  seen_[first] = search_;
  const uint32_t first_h = Estimate(start.x, start.y, target, range);
  open_.push_back({first_h, first_h, first});

  int closed_count = 0;
  int32_t goal = -1;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const Open node = open_.back();
    open_.pop_back();
    if (closed_[node.index] == search_) continue;  // An older entry of a tile reached more cheaply since.
    closed_[node.index] = search_;
    const int x = node.index % width, y = node.index / width;
    if (node.h == 0) {  // Within range; the start is the only blocked tile that is ever opened.
      goal = node.index;
      break;
    }
    if (++closed_count > MAX_CLOSED_TILES) {
      ErrorLog("[GameMap] path search gave up",
               fmt::format("({}, {}) to ({}, {})", start.x, start.y, target.x, target.y));
      return {};
    }
    for (const Step step : STEPS) {
      const int nx = x + step.dx, ny = y + step.dy;
      if (!passable(nx, ny)) continue;
      const bool diagonal = step.dx != 0 && step.dy != 0;
      if (diagonal && !passable(x + step.dx, y) && !passable(x, y + step.dy)) continue;
      const int32_t next = index_of(nx, ny);
      if (closed_[next] == search_) continue;
      const uint32_t cost = cost_[node.index] + (diagonal ? DIAGONAL : STRAIGHT);
      if (seen_[next] == search_ && cost_[next] <= cost) continue;
      seen_[next] = search_;
      cost_[next] = cost;
      parent_[next] = node.index;
      const uint32_t h = Estimate(nx, ny, target, range);
      open_.push_back({cost + h, h, next});
      std::push_heap(open_.begin(), open_.end(), later);
    }
  }
  if (goal < 0) return {};

  std::vector<int32_t> tiles;
  for (int32_t at = goal; at >= 0; at = parent_[at]) tiles.push_back(at);
  std::reverse(tiles.begin(), tiles.end());
  const auto point = [width](int32_t index) { return TilePoint{index % width, index / width}; };
  const auto step_between = [&](size_t from) {
    const TilePoint a = point(tiles[from]), b = point(tiles[from + 1]);
    return TilePoint{b.x - a.x, b.y - a.y};
  };
  std::vector<TilePoint> points = {point(tiles.front())};
  for (size_t i = 1; i < tiles.size(); ++i) {
    if (i + 1 == tiles.size() || step_between(i - 1) != step_between(i)) points.push_back(point(tiles[i]));
  }
  return points;
}

}  // namespace ostrel
