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

// The octile distance to the square of tiles within `range` of the target: never more than the true cost,
// and never changed by a step by more than the step's cost.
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

// A step raises the estimated total by at most twice its cost.
static_assert(PathFinder::BUCKETS > 2 * DIAGONAL);

void PathFinder::Prepare(int width, int height, std::span<const int> zones, bool ignore_block) {
  padded_width_ = width + 2;
  const size_t padded = static_cast<size_t>(padded_width_) * (height + 2);
  if (tiles_.size() != padded) {
    tiles_.assign(padded, {});
    search_ = 0;
  }
  if (++search_ == 0) {  // The marks have wrapped round: none of them may pass for this search's.
    for (Tile& tile : tiles_) tile.seen = tile.closed = 0;
    search_ = 1;
  }
  blocked_.assign(padded, 1);
  for (int y = 0; y < height; ++y) {
    const int* row = zones.data() + static_cast<size_t>(y) * width;
    uint8_t* out = blocked_.data() + static_cast<size_t>(y + 1) * padded_width_ + 1;
    for (int x = 0; x < width; ++x) out[x] = !ignore_block && IsBlockZone(row[x]);
  }
  for (auto& bucket : open_) bucket.clear();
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

  Prepare(width, height, zones, ignore_block);
  const int row = padded_width_;
  int offsets[std::size(STEPS)];
  for (size_t i = 0; i < std::size(STEPS); ++i) offsets[i] = STEPS[i].dy * row + STEPS[i].dx;

  const auto first = static_cast<int32_t>((start.y + 1) * row + start.x + 1);
  tiles_[first] = {.cost = 0, .parent = -1, .seen = search_, .closed = 0, .direction = 0};
  uint32_t total = Estimate(start.x, start.y, target, range);  // Of the bucket being emptied.
  open_[total % BUCKETS].push_back(first);
  size_t open_count = 1;

  int closed_count = 0;
  int32_t goal = -1;
  while (open_count > 0) {
    std::vector<int32_t>& bucket = open_[total % BUCKETS];
    if (bucket.empty()) {
      ++total;
      continue;
    }
    const int32_t index = bucket.back();  // The latest first: it tends to lie nearer the goal.
    bucket.pop_back();
    --open_count;
    Tile& tile = tiles_[index];
    if (tile.closed == search_) continue;  // An older entry of a tile reached more cheaply since.
    tile.closed = search_;
    const int x = index % row - 1, y = index / row - 1;
    if (Estimate(x, y, target, range) == 0) {  // Within range; only the start may be a blocked tile.
      goal = index;
      break;
    }
    if (++closed_count > MAX_CLOSED_TILES) {
      ErrorLog("[GameMap] path search gave up",
               fmt::format("({}, {}) to ({}, {})", start.x, start.y, target.x, target.y));
      return {};
    }
    // The step that goes straight on is opened last, so that it comes first among equals: fewer turns.
    for (uint32_t turn = 1; turn <= std::size(STEPS); ++turn) {
      const uint32_t i = (tile.direction + turn) % std::size(STEPS);
      const int32_t next = index + offsets[i];
      if (blocked_[next]) continue;
      const Step step = STEPS[i];
      const bool diagonal = step.dx != 0 && step.dy != 0;
      if (diagonal && blocked_[index + step.dx] && blocked_[index + step.dy * row]) continue;
      Tile& neighbour = tiles_[next];
      if (neighbour.closed == search_) continue;
      const uint32_t cost = tile.cost + (diagonal ? DIAGONAL : STRAIGHT);
      if (neighbour.seen == search_ && neighbour.cost <= cost) continue;
      neighbour.seen = search_;
      neighbour.cost = cost;
      neighbour.parent = index;
      neighbour.direction = i;
      open_[(cost + Estimate(x + step.dx, y + step.dy, target, range)) % BUCKETS].push_back(next);
      ++open_count;
    }
  }
  if (goal < 0) return {};

  std::vector<TilePoint> tiles;
  for (int32_t at = goal; at >= 0; at = tiles_[at].parent) tiles.push_back({at % row - 1, at / row - 1});
  std::reverse(tiles.begin(), tiles.end());
  const auto step_between = [&](size_t from) {
    return TilePoint{tiles[from + 1].x - tiles[from].x, tiles[from + 1].y - tiles[from].y};
  };
  std::vector<TilePoint> points = {tiles.front()};
  for (size_t i = 1; i < tiles.size(); ++i) {
    if (i + 1 == tiles.size() || step_between(i - 1) != step_between(i)) points.push_back(tiles[i]);
  }
  return points;
}

}  // namespace ostrel
