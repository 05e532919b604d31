#include "native/map/PathFinder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

struct Step {
  int dx;
  int dy;
  uint32_t cost;
};
// Straight and diagonal steps take turns, so that a step's index is odd when it is diagonal.
constexpr Step STEPS[] = {{0, 1, PathFinder::STEP_UP},      {1, 1, PathFinder::STEP_DIAGONAL},
                          {1, 0, PathFinder::STEP_ACROSS},  {1, -1, PathFinder::STEP_DIAGONAL},
                          {0, -1, PathFinder::STEP_UP},     {-1, -1, PathFinder::STEP_DIAGONAL},
                          {-1, 0, PathFinder::STEP_ACROSS}, {-1, 1, PathFinder::STEP_DIAGONAL}};
constexpr uint32_t DIRECTIONS = std::size(STEPS);

// Of Tile::mark: the low bits hold the direction of the step that reached the tile, the rest the search.
constexpr uint32_t DIRECTION_BITS = 7;
constexpr uint32_t SEARCH_SHIFT = 3;
constexpr uint32_t LAST_SEARCH = (1u << (16 - SEARCH_SHIFT)) - 1;
// Of the steps of a tile: the byte used when blocked tiles are ignored.
constexpr int IGNORING_BLOCKS = 8;

// How far round the target a passable tile is looked for before a search starts.
constexpr int SCANNED_RANGE = 8;

}  // namespace

void PathFinder::SetMap(int width, int height, std::span<const int> zones) {
  const bool fills =
      width >= 0 && height >= 0 && zones.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!fills || width > MAX_SIDE || height > MAX_SIDE || zones.size() > MAX_TILES) {
    ErrorLog("[GameMap] path finder given no sound map",
             fmt::format("{} x {} with {} zones", width, height, zones.size()));
    width = height = 0;
    zones = {};
  }
  if (width == 0 || height == 0) width = height = 0;
  width_ = width;
  height_ = height;
  row_ = width + 2;
  row_reciprocal_ = (uint64_t{1} << RECIPROCAL) / static_cast<uint64_t>(row_) + 1;
  const size_t padded = static_cast<size_t>(row_) * static_cast<size_t>(height + 2);

  grid_.assign(padded, BORDER);
  for (int y = 0; y < height; ++y) {
    const int* zone = zones.data() + static_cast<size_t>(y) * width;
    uint8_t* tile = grid_.data() + IndexOf(0, y);
    for (int x = 0; x < width; ++x) tile[x] = IsBlockZone(zone[x]) ? BLOCK_ZONE : 0;
  }
  // Marks left by searches on another map are older than any search to come, so they may stay.
  if (tiles_.size() != padded) tiles_.assign(padded, {});
  for (Tile& tile : tiles_) tile.steps = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) UpdateSteps(x, y);
  }
  links_.resize(padded + BUCKETS);
  heads_ = static_cast<int32_t>(padded);
  path_.clear();
  path_.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));  // No path visits a tile twice.
}

void PathFinder::SetZone(int x, int y, int zone) {
  if (!Contains({x, y})) return;
  grid_[static_cast<size_t>(IndexOf(x, y))] = IsBlockZone(zone) ? BLOCK_ZONE : 0;
  // The steps into the tile, and the diagonal steps past it, start next to it.
  for (int around_y = std::max(y - 1, 0); around_y <= std::min(y + 1, height_ - 1); ++around_y) {
    for (int around_x = std::max(x - 1, 0); around_x <= std::min(x + 1, width_ - 1); ++around_x) {
      UpdateSteps(around_x, around_y);
    }
  }
}

void PathFinder::UpdateSteps(int x, int y) {
  const uint8_t* const tile = grid_.data() + IndexOf(x, y);
  uint32_t around = 0;  // The grid's bits of each neighbour, a byte per bit and a bit per direction.
  for (uint32_t i = 0; i < DIRECTIONS; ++i) {
    const uint32_t bits = tile[STEPS[i].dy * row_ + STEPS[i].dx];
    around |= ((bits & BLOCK_ZONE) != 0 ? 1u << i : 0) | ((bits & BORDER) != 0 ? 1u << (i + 8) : 0);
  }
  const auto open = [](uint32_t blocked) {
    // A diagonal step, of an odd direction, is squeezed when the straight steps on both sides are blocked.
    const uint32_t squeezed = (blocked << 1 | blocked >> 7) & (blocked >> 1 | blocked << 7) & 0xAA;
    return ~(blocked | squeezed) & 0xFF;
  };
  const uint32_t border = around >> 8;
  tiles_[static_cast<size_t>(tile - grid_.data())].steps =
      static_cast<uint16_t>(open(border | (around & 0xFF)) | open(border) << IGNORING_BLOCKS);
}

TilePoint PathFinder::PointOf(int32_t index) const {
  const auto y = static_cast<int32_t>((static_cast<uint64_t>(index) * row_reciprocal_) >> RECIPROCAL);
  return {index - y * row_ - 1, y - 1};
}

std::span<const TilePoint> PathFinder::Find(TilePoint start, TilePoint target, int range) {
  path_.clear();
  if (!Contains(start) || !Contains(target)) return path_;
  range = std::max(range, 0);
  if (!HasGoal(start, target, range)) return path_;
  const int32_t goal = Search(start, target, range);
  if (goal >= 0) TracePath(goal, IndexOf(start.x, start.y));
  return path_;
}

// Whether a tile within range can be stood on, so that a search does not comb the whole map for a target
// that is walled in. Wide ranges are not scanned.
bool PathFinder::HasGoal(TilePoint start, TilePoint target, int range) const {
  if (range > SCANNED_RANGE || ignore_block_) return true;
  if (std::abs(start.x - target.x) <= range && std::abs(start.y - target.y) <= range) return true;
  for (int y = std::max(target.y - range, 0); y <= std::min(target.y + range, height_ - 1); ++y) {
    for (int x = std::max(target.x - range, 0); x <= std::min(target.x + range, width_ - 1); ++x) {
      if (grid_[static_cast<size_t>(IndexOf(x, y))] == 0) return true;
    }
  }
  return false;
}

uint32_t PathFinder::NextSearch() {
  if (++search_ > LAST_SEARCH) {  // The marks have wrapped round: none of them may pass for this search's.
    for (Tile& tile : tiles_) tile.mark = 0;
    search_ = 1;
  }
  return search_;
}

// Answers the index of the tile where the path ends, or -1.
int32_t PathFinder::Search(TilePoint start, TilePoint target, int range) {
  const uint32_t seen = NextSearch() << SEARCH_SHIFT;
  Tile* const tiles = tiles_.data();
  const int steps_shift = ignore_block_ ? IGNORING_BLOCKS : 0;
  int32_t offsets[DIRECTIONS];
  for (uint32_t i = 0; i < DIRECTIONS; ++i) offsets[i] = STEPS[i].dy * row_ + STEPS[i].dx;
  const auto estimate = [&](int x, int y) {
    const auto dx = static_cast<uint32_t>(std::max(std::abs(x - target.x) - range, 0));
    const auto dy = static_cast<uint32_t>(std::max(std::abs(y - target.y) - range, 0));
    return Octile(dx, dy);
  };

  // The open tiles, by their estimated total, which never falls and never rises by more than two steps at a
  // time: a list per bucket, and a bit for each bucket that holds a tile.
  Link* const links = links_.data();
  const int32_t heads = heads_;
  uint32_t occupied = 0;
  const auto push = [&](int32_t index, uint32_t total) {
    const uint32_t bucket = total % BUCKETS;
    const int32_t head = heads + static_cast<int32_t>(bucket);
    const int32_t below = links[head].next;
    links[index] = {below, head};
    links[below].previous = index;
    links[head].next = index;
    occupied |= 1u << bucket;
  };
  const auto unlink = [&](int32_t index) {
    const Link link = links[index];
    links[link.previous].next = link.next;
    links[link.next].previous = link.previous;
    if (link.previous == link.next) occupied &= ~(1u << (link.previous - heads));  // Only the head is left.
  };
  for (int32_t head = heads; head < heads + static_cast<int32_t>(BUCKETS); ++head) links[head] = {head, head};

  const int32_t first = IndexOf(start.x, start.y);
  tiles[first].cost = 0;
  tiles[first].mark = static_cast<uint16_t>(seen);
  uint32_t total = estimate(start.x, start.y);  // Of the bucket being emptied.
  push(first, total);

  int closed_count = 0;
  while (occupied != 0) {
    total += static_cast<uint32_t>(std::countr_zero(std::rotr(occupied, static_cast<int>(total % BUCKETS))));
    const int32_t index = links[heads + static_cast<int32_t>(total % BUCKETS)].next;  // The latest first.
    unlink(index);
    const TilePoint at = PointOf(index);
    if (estimate(at.x, at.y) == 0) return index;  // Within range; only the start may be a blocked tile.
    if (++closed_count > MAX_CLOSED_TILES) {
      ErrorLog("[GameMap] path search gave up",
               fmt::format("({}, {}) to ({}, {})", start.x, start.y, target.x, target.y));
      return -1;
    }
    // The steps open in turn from the one after the step that came here, so that the step straight on is
    // opened last and comes first among equals: fewer turns.
    const Tile tile = tiles[index];
    const uint32_t after = ((tile.mark & DIRECTION_BITS) + 1) % DIRECTIONS;
    // The tile it came from is closed.
    const uint32_t back = index == first ? 0 : 1u << ((tile.mark + DIRECTIONS / 2) & DIRECTION_BITS);
    const uint32_t open = (tile.steps >> steps_shift) & ~back & 0xFF;
    for (uint32_t order = ((open >> after) | (open << (DIRECTIONS - after))) & 0xFF; order != 0;
         order &= order - 1) {
      const uint32_t i = (after + static_cast<uint32_t>(std::countr_zero(order))) % DIRECTIONS;
      const int32_t next = index + offsets[i];
      Tile& neighbour = tiles[next];
      const uint32_t next_cost = tile.cost + STEPS[i].cost;
      // The estimate is consistent, so a closed tile was reached at its lowest cost and is passed over here.
      if ((neighbour.mark & ~DIRECTION_BITS) == seen) {
        if (neighbour.cost <= next_cost) continue;
        unlink(next);
      }
      neighbour.cost = next_cost;
      neighbour.mark = static_cast<uint16_t>(seen | i);
      push(next, next_cost + estimate(at.x + STEPS[i].dx, at.y + STEPS[i].dy));
    }
  }
  return -1;
}

// The start, the tiles where the path turns, and its end, from the directions that reached each tile.
void PathFinder::TracePath(int32_t goal, int32_t first) {
  const auto direction = [this](int32_t index) {
    return tiles_[static_cast<size_t>(index)].mark & DIRECTION_BITS;
  };
  path_.push_back(PointOf(goal));
  for (int32_t at = goal; at != first;) {
    const uint32_t in = direction(at);
    at -= STEPS[in].dy * row_ + STEPS[in].dx;
    if (at == first || direction(at) != in) path_.push_back(PointOf(at));
  }
  std::reverse(path_.begin(), path_.end());
}

}  // namespace ostrel
