#include "native/map/PathFinder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>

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
constexpr uint8_t DIRECTIONS = std::size(STEPS);
constexpr uint8_t NO_DIRECTION = DIRECTIONS;  // Of the start, from which every line runs.

constexpr uint8_t DirectionOf(int dx, int dy) {
  for (uint8_t i = 0; i < DIRECTIONS; ++i) {
    if (STEPS[i].dx == dx && STEPS[i].dy == dy) return i;
  }
  return NO_DIRECTION;
}

// How far round the target the tiles are looked at before a search starts.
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

  std::vector<Cost>& first = costs_[0];
  first.assign(padded, static_cast<Cost>(BORDER));
  size_t passable = 0;
  for (int y = 0; y < height; ++y) {
    const int* zone = zones.data() + static_cast<size_t>(y) * width;
    Cost* tile = first.data() + IndexOf(0, y);
    for (int x = 0; x < width; ++x) {
      tile[x] = static_cast<Cost>(IsBlockZone(zone[x]) ? BLOCKED : UNREACHED);
      passable += tile[x] == UNREACHED;
    }
  }
  // The landmarks are the tiles of the largest area nearest the map's corners. The areas are measured from
  // their first tiles in turn until one holds half the passable tiles; the first tile of the largest is most
  // often its top left corner too, whose costs are then measured already. The first costs, which stand for
  // the grid of blocked tiles, are measured last. The open steps of each tile are worked out once for them
  // all.
  std::vector<uint8_t> open_steps(padded);
  for (int y = 0; y < height; ++y) {
    for (int32_t index = IndexOf(0, y), end = index + width; index < end; ++index) {
      if (first[static_cast<size_t>(index)] == UNREACHED)
        open_steps[static_cast<size_t>(index)] = static_cast<uint8_t>(OpenSteps(index));
    }
  }
  std::vector<Cost>& seed = costs_[1];
  seed = first;
  int32_t landmark = -1;
  size_t largest = 0;
  int areas = 0;
  for (int32_t index = 0; index < static_cast<int32_t>(padded) && 2 * largest < passable; ++index) {
    if (seed[static_cast<size_t>(index)] != UNREACHED) continue;
    const size_t reached = Measure(seed, index, open_steps);
    ++areas;
    if (reached > largest) {
      largest = reached;
      landmark = index;
    }
  }
  if (landmark >= 0) {
    if (areas > 1) {  // Only the largest area's costs may stay.
      seed = first;
      Measure(seed, landmark, open_steps);
    }
    const std::array<int32_t, LANDMARKS> corners = AreaCorners(seed);
    // Slot 1 holds the seed's costs, slot 0 the grid until the last.
    for (const int slot : {1, 2, 3, 0}) {
      std::vector<Cost>& costs = costs_[static_cast<size_t>(slot)];
      const int32_t corner = corners[static_cast<size_t>(slot)];
      if (slot == 1 && corner == landmark) continue;
      if (slot != 0) costs = first;
      Measure(costs, corner, open_steps);
    }
  } else {
    for (int i = 1; i < LANDMARKS; ++i) costs_[static_cast<size_t>(i)] = first;
  }
  // Marks left by searches on another map are older than any search to come, so they may stay.
  if (tiles_.size() != padded) tiles_.assign(padded, {});
  // A line costs at most a diagonal step a tile of the longer side.
  buckets_ = std::bit_ceil(2 * STEP_DIAGONAL * static_cast<uint32_t>(std::max(row_, height + 2)) + 1);
  links_.resize(padded + buckets_);
  heads_ = static_cast<int32_t>(padded);
  lowered_.reserve(std::min(padded, size_t{1} << 16));
  path_.clear();
  path_.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));  // No path visits a tile twice.
}

// A bit for each direction in which a step from the passable tile `index` is open.
uint32_t PathFinder::OpenSteps(int32_t index) const {
  const Cost* const tile = costs_[0].data() + index;
  const int32_t row = row_;
  const auto bit = [](Cost cost, uint32_t direction) { return (cost >= BLOCKED ? 1u : 0u) << direction; };
  const uint32_t blocked = bit(tile[row], 0) | bit(tile[row + 1], 1) | bit(tile[1], 2) |
                           bit(tile[1 - row], 3) | bit(tile[-row], 4) | bit(tile[-row - 1], 5) |
                           bit(tile[-1], 6) | bit(tile[row - 1], 7);
  // A diagonal step, of an odd direction, is squeezed when the straight steps on both sides are blocked.
  const uint32_t squeezed = (blocked << 1 | blocked >> 7) & (blocked >> 1 | blocked << 7) & 0xAA;
  return ~(blocked | squeezed) & 0xFF;
}

// Calls `visit` with each tile that the open steps `open` from the tile `index` reach, and the step's cost.
template <typename Visit>
void PathFinder::ForEachStep(int32_t index, uint32_t open, Visit visit) const {
  const int32_t row = row_;
  const int32_t offsets[DIRECTIONS] = {row, row + 1, 1, 1 - row, -row, -row - 1, -1, row - 1};
  for (; open != 0; open &= open - 1) {
    const auto i = static_cast<uint32_t>(std::countr_zero(open));
    visit(index + offsets[i], STEPS[i].cost);
  }
}

// Measures the costs from `landmark` of the tiles that it reaches, whose costs hold UNREACHED, and answers
// how many there are. `open_steps` holds each passable tile's open steps.
size_t PathFinder::Measure(std::vector<Cost>& costs, int32_t landmark, std::span<const uint8_t> open_steps) {
  Cost* const cost_of = costs.data();
  const int32_t row = row_;
  const int32_t offsets[DIRECTIONS] = {row, row + 1, 1, 1 - row, -row, -row - 1, -1, row - 1};
  for (Bucket& bucket : ring_) {
    bucket.size = 0;
    if (bucket.tiles.empty()) bucket.tiles.resize(256);
  }
  cost_of[landmark] = 0;
  ring_[0].tiles[0] = landmark;
  ring_[0].size = 1;
  size_t waiting = 1, reached = 0;
  // Once the costs saturate, the bucket of SATURATED takes in the rest of the area as a flood. A step that
  // lowers no cost is written past the bucket's end, where the next one overwrites it, rather than branched
  // round, as which steps lower a cost is past guessing.
  for (uint32_t cost = 0; waiting > 0; ++cost) {
    Bucket& bucket = ring_[cost % RING];
    while (bucket.size > 0) {
      const int32_t index = bucket.tiles[--bucket.size];
      --waiting;
      if (cost_of[index] != cost) continue;  // Reached more cheaply since.
      ++reached;
      for (uint32_t open = open_steps[static_cast<size_t>(index)]; open != 0; open &= open - 1) {
        const auto i = static_cast<uint32_t>(std::countr_zero(open));
        const int32_t next = index + offsets[i];
        const uint32_t next_cost = std::min(cost + STEPS[i].cost, SATURATED);
        const uint32_t known = cost_of[next];
        const bool lower = next_cost < known;
        cost_of[next] = static_cast<Cost>(lower ? next_cost : known);
        Bucket& into = ring_[next_cost % RING];
        into.tiles[into.size] = next;
        into.size += lower;
        waiting += lower;
        if (into.size == into.tiles.size()) into.tiles.resize(2 * into.size);
      }
    }
  }
  return reached;
}

// The tiles of the area that `costs` reach which lie farthest towards the bottom left, the top left, the top
// right and the bottom right of the map (the first of each in row order).
std::array<int32_t, PathFinder::LANDMARKS> PathFinder::AreaCorners(const std::vector<Cost>& costs) const {
  static_assert(LANDMARKS == 4);
  std::array<int32_t, LANDMARKS> corners = {-1, -1, -1, -1};
  std::array<int, LANDMARKS> best = {};
  // Within a row, the first tile reached lies farthest to the left and the last farthest to the right.
  const Cost* const tile = costs.data();
  for (int y = 0; y < height_; ++y) {
    int left = 0, right = width_ - 1;
    while (left < width_ && tile[IndexOf(left, y)] >= UNREACHED) ++left;
    if (left == width_) continue;
    while (tile[IndexOf(right, y)] >= UNREACHED) --right;
    const std::array<TilePoint, LANDMARKS> ends = {{{left, y}, {left, y}, {right, y}, {right, y}}};
    const std::array<int, LANDMARKS> reach = {y - left, -left - y, right - y, right + y};
    for (size_t i = 0; i < LANDMARKS; ++i) {
      if (corners[i] < 0 || reach[i] > best[i]) {
        corners[i] = IndexOf(ends[i].x, ends[i].y);
        best[i] = reach[i];
      }
    }
  }
  return corners;
}

// After the tile `opened` became passable: lowers each cost that its new steps, and the diagonal steps past
// it that no longer squeeze, leave more than a step above the cost at the step's other end, and so on from
// there.
void PathFinder::Lower(std::vector<Cost>& costs, int32_t opened) {
  Cost* const cost_of = costs.data();
  lowered_.clear();
  const auto lower = [&](int32_t index, uint32_t cost) {
    cost_of[index] = static_cast<Cost>(cost);
    lowered_.push_back({cost, index});
    std::push_heap(lowered_.begin(), lowered_.end(), std::greater<>());
  };
  // A new step between the passable tiles `from` and `to`, either way.
  const auto settle = [&](int32_t from, int32_t to, uint32_t step) {
    const uint32_t at_from = cost_of[from], at_to = cost_of[to];
    if (at_to < UNREACHED && std::min(at_to + step, SATURATED) < at_from) {
      lower(from, std::min(at_to + step, SATURATED));
    } else if (at_from < UNREACHED && std::min(at_from + step, SATURATED) < at_to) {
      lower(to, std::min(at_from + step, SATURATED));
    }
  };
  ForEachStep(opened, OpenSteps(opened), [&](int32_t next, uint32_t step) { settle(opened, next, step); });
  // The diagonal steps between two straight neighbours, which the opened tile squeezed.
  const int32_t row = row_;
  for (const auto [first, second] :
       {std::pair{1, row}, std::pair{row, -1}, std::pair{-1, -row}, std::pair{-row, 1}}) {
    if (!IsBlocked(opened + first) && !IsBlocked(opened + second)) {
      settle(opened + first, opened + second, STEP_DIAGONAL);
    }
  }
  while (!lowered_.empty()) {
    std::pop_heap(lowered_.begin(), lowered_.end(), std::greater<>());
    const Lowered next = lowered_.back();
    lowered_.pop_back();
    if (cost_of[next.index] != next.cost) continue;
    ForEachStep(next.index, OpenSteps(next.index), [&](int32_t index, uint32_t step) {
      const uint32_t cost = std::min(next.cost + step, SATURATED);
      if (cost < cost_of[index]) lower(index, cost);
    });
  }
}

// The first costs stand for the grid of blocked tiles; the others keep their costs while a tile is closed,
// which bound no less truly when it opens again, as it was then no more than a step from its neighbours.
void PathFinder::SetZone(int x, int y, int zone) {
  if (!Contains({x, y})) return;
  const int32_t index = IndexOf(x, y);
  const auto at = static_cast<size_t>(index);
  if (IsBlockZone(zone)) {
    costs_[0][at] = static_cast<Cost>(BLOCKED);
    return;
  }
  if (!IsBlocked(index)) return;
  for (std::vector<Cost>& costs : costs_) {
    if (costs[at] >= UNREACHED) costs[at] = static_cast<Cost>(UNREACHED);
  }
  costs_[0][at] = static_cast<Cost>(UNREACHED);
  for (std::vector<Cost>& costs : costs_) Lower(costs, index);
}

TilePoint PathFinder::PointOf(int32_t index) const {
  const auto y = static_cast<int32_t>((static_cast<uint64_t>(index) * row_reciprocal_) >> RECIPROCAL);
  return {index - y * row_ - 1, y - 1};
}

std::span<const TilePoint> PathFinder::Find(TilePoint start, TilePoint target, int range) {
  path_.clear();
  if (!Contains(start) || !Contains(target)) return path_;
  range = std::max(range, 0);
  Goal goal;
  if (!ScanGoal(start, target, range, goal)) return path_;
  const int32_t end = Search(start, target, range, goal);
  if (end >= 0) TracePath(end, IndexOf(start.x, start.y));
  return path_;
}

// Learns the landmarks' costs of the passable tiles within range, and answers whether one of them may be
// reached: a start that a landmark reaches reaches only tiles that it reaches too, and the other way round,
// so that no search combs the whole map for a target that is walled in or off. Wide ranges are not scanned.
bool PathFinder::ScanGoal(TilePoint start, TilePoint target, int range, Goal& goal) const {
  if (range > SCANNED_RANGE || ignore_block_) return true;
  if (std::abs(start.x - target.x) <= range && std::abs(start.y - target.y) <= range) return true;
  std::fill(std::begin(goal.low), std::end(goal.low), UNREACHED);
  std::fill(std::begin(goal.high), std::end(goal.high), 0);
  for (int y = std::max(target.y - range, 0); y <= std::min(target.y + range, height_ - 1); ++y) {
    for (int x = std::max(target.x - range, 0); x <= std::min(target.x + range, width_ - 1); ++x) {
      const auto at = static_cast<size_t>(IndexOf(x, y));
      if (costs_[0][at] == UNREACHED) goal.unreached = true;
      if (costs_[0][at] >= UNREACHED) continue;
      goal.reached = true;
      for (int i = 0; i < LANDMARKS; ++i) {
        goal.low[i] = std::min<uint32_t>(goal.low[i], costs_[static_cast<size_t>(i)][at]);
        goal.high[i] = std::max<uint32_t>(goal.high[i], costs_[static_cast<size_t>(i)][at]);
      }
    }
  }
  const uint32_t from = costs_[0][static_cast<size_t>(IndexOf(start.x, start.y))];
  if (from == BLOCKED) return goal.reached || goal.unreached;  // A blocked start may step into any area.
  return from == UNREACHED ? goal.unreached : goal.reached;
}

uint16_t PathFinder::NextSearch() {
  if (++search_ == 0) {  // The marks have wrapped round: none of them may pass for this search's.
    for (Tile& tile : tiles_) tile.search = 0;
    search_ = 1;
  }
  return search_;
}

// Answers the index of the tile where the path ends, or -1.
int32_t PathFinder::Search(TilePoint start, TilePoint target, int range, const Goal& goal) {
  const uint16_t search = NextSearch();
  Tile* const tiles = tiles_.data();
  const Cost* const grid = costs_[0].data();
  const uint32_t blocking = ignore_block_ ? BORDER : BLOCKED;
  const auto blocked = [&](int32_t index) { return grid[index] >= blocking; };
  // The landmarks' bound holds for tiles that they reach, when some tiles within range are reached too.
  // Of the landmarks, those whose bounds at the start are highest bound the rest of the way best, and only
  // they are asked (all of them for a blocked start, which has no costs).
  struct Active {
    const Cost* costs;
    uint32_t low;
    uint32_t high;
  };
  std::array<Active, LANDMARKS> active{};
  size_t actives = 0;
  if (goal.reached) {
    const auto from = static_cast<size_t>(IndexOf(start.x, start.y));
    std::array<std::pair<uint32_t, size_t>, LANDMARKS> bounds{};
    for (size_t i = 0; i < LANDMARKS; ++i) {
      const uint32_t cost = costs_[i][from];
      // Between two as high, a landmark beyond the target goes before one behind the start, whose bound
      // gives each tile on a cheapest way from the start the same total and so tells none of them apart.
      const uint32_t bound = cost < goal.low[i]    ? 2 * (goal.low[i] - cost)
                             : cost > goal.high[i] ? 2 * (cost - goal.high[i]) + 1
                                                   : 0;
      bounds[i] = {bound, i};
    }
    std::sort(bounds.begin(), bounds.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    actives = grid[from] < UNREACHED ? ACTIVE_LANDMARKS : LANDMARKS;
    for (size_t i = 0; i < actives; ++i) {
      const size_t landmark = bounds[i].second;
      active[i] = {costs_[landmark].data(), goal.low[landmark], goal.high[landmark]};
    }
  }
  const auto estimate = [&](int32_t index, int x, int y) {
    const auto dx = static_cast<uint32_t>(std::max(std::abs(x - target.x) - range, 0));
    const auto dy = static_cast<uint32_t>(std::max(std::abs(y - target.y) - range, 0));
    uint32_t bound = Octile(dx, dy);
    if (actives > 0 && grid[index] < UNREACHED) {
      for (size_t i = 0; i < actives; ++i) {
        const uint32_t cost = active[i].costs[index];
        if (cost < active[i].low) bound = std::max(bound, active[i].low - cost);
        if (cost > active[i].high) bound = std::max(bound, cost - active[i].high);
      }
    }
    return bound;
  };
  const auto within_range = [&](int x, int y) {
    return std::abs(x - target.x) <= range && std::abs(y - target.y) <= range;
  };
  const int32_t row = row_;

  // From a tile along a straight line to the next jump point, answering the steps there or 0: a tile within
  // range, or one beside a blocked tile past which the line may turn diagonally.
  const auto run_straight = [&](int32_t index, int x, int y, int dx, int dy) {
    const int32_t ahead = dy * row + dx;
    // The two sides, across the line.
    const int32_t side = dx != 0 ? row : 1;
    for (int steps = 1;; ++steps) {
      index += ahead;
      x += dx;
      y += dy;
      if (blocked(index)) return 0;
      if (within_range(x, y)) return steps;
      if ((blocked(index - side) && !blocked(index - side + ahead)) ||
          (blocked(index + side) && !blocked(index + side + ahead))) {
        return steps;
      }
    }
  };
  // The same along a diagonal line, which also stops where a straight line from it meets a jump point.
  const auto run_diagonal = [&](int32_t index, int x, int y, int dx, int dy) {
    const int32_t across = dx, up = dy * row;
    for (int steps = 1;; ++steps) {
      if (blocked(index + across + up) || (blocked(index + across) && blocked(index + up))) return 0;
      index += across + up;
      x += dx;
      y += dy;
      if (within_range(x, y)) return steps;
      if ((blocked(index - across) && !blocked(index - across + up)) ||
          (blocked(index - up) && !blocked(index - up + across))) {
        return steps;
      }
      if (run_straight(index, x, y, dx, 0) != 0 || run_straight(index, x, y, 0, dy) != 0) return steps;
    }
  };

  // The lines worth following from a tile reached along a line of `direction`: the line itself, its two
  // straight parts when it is diagonal, and the turns past the blocked tiles beside it, which no path
  // without the tile takes as cheaply.
  const auto lines_after = [&](int32_t index, uint8_t direction) {
    const int dx = STEPS[direction].dx, dy = STEPS[direction].dy;
    uint32_t lines = 1u << direction;
    if (dx != 0 && dy != 0) {
      lines |= 1u << DirectionOf(dx, 0) | 1u << DirectionOf(0, dy);
      if (blocked(index - dx)) lines |= 1u << DirectionOf(-dx, dy);
      if (blocked(index - dy * row)) lines |= 1u << DirectionOf(dx, -dy);
    } else if (dx != 0) {
      if (blocked(index - row)) lines |= 1u << DirectionOf(dx, -1);
      if (blocked(index + row)) lines |= 1u << DirectionOf(dx, 1);
    } else {
      if (blocked(index - 1)) lines |= 1u << DirectionOf(-1, dy);
      if (blocked(index + 1)) lines |= 1u << DirectionOf(1, dy);
    }
    return lines;
  };
  const auto lines_after_all = [&](int32_t index, uint32_t directions) {
    uint32_t lines = 0;
    for (; directions != 0; directions &= directions - 1) {
      lines |= lines_after(index, static_cast<uint8_t>(std::countr_zero(directions)));
    }
    return lines;
  };

  Link* const links = links_.data();
  const int32_t heads = heads_;
  const uint32_t ring = buckets_ - 1;
  uint32_t total = 0;  // Of the bucket being emptied.
  size_t waiting = 0;
  const auto push = [&](int32_t index, uint32_t bucket_total) {
    const int32_t head = heads + static_cast<int32_t>(bucket_total & ring);
    const int32_t below = links[head].next;
    links[index] = {below, head};
    links[below].previous = index;
    links[head].next = index;
    ++waiting;
  };
  const auto unlink = [&](int32_t index) {
    const Link link = links[index];
    links[link.previous].next = link.next;
    links[link.next].previous = link.previous;
    --waiting;
  };
  const auto reach = [&](int32_t index, uint32_t cost, int32_t parent, uint8_t direction, TilePoint at) {
    Tile& tile = tiles[index];
    const auto arrival = static_cast<uint8_t>(1u << direction);
    const bool known = tile.search == search;
    if (known && tile.cost < cost) return;
    const bool waits = known && (tile.arrivals & ~tile.expanded) != 0;
    if (known && tile.cost == cost) {
      if ((tile.arrivals & arrival) != 0) return;
      tile.arrivals |= arrival;  // Open again, for the lines of this arrival, at once if its total is past.
      if (!waits) push(index, std::max(total, cost + estimate(index, at.x, at.y)));
      return;
    }
    if (waits) unlink(index);
    tile = {cost, parent, search, direction, arrival, 0};
    push(index, cost + estimate(index, at.x, at.y));
  };
  for (int32_t head = heads; head <= heads + static_cast<int32_t>(ring); ++head) links[head] = {head, head};
  const int32_t first = IndexOf(start.x, start.y);
  tiles[first] = {0, first, search, NO_DIRECTION, 0, 0};
  if (within_range(start.x, start.y)) return first;

  total = estimate(first, start.x, start.y);
  uint32_t lines = (1u << DIRECTIONS) - 1;  // Every line runs from the start.
  int32_t index = first;
  TilePoint at = start;
  for (int expanded = 0;;) {
    Tile& tile = tiles[index];
    for (uint8_t i = 0; i < DIRECTIONS; ++i) {
      if ((lines >> i & 1) == 0) continue;
      const Step& step = STEPS[i];
      const int steps = step.dx != 0 && step.dy != 0 ? run_diagonal(index, at.x, at.y, step.dx, step.dy)
                                                     : run_straight(index, at.x, at.y, step.dx, step.dy);
      if (steps == 0) continue;
      reach(index + steps * (step.dy * row + step.dx), tile.cost + static_cast<uint32_t>(steps) * step.cost,
            index, i, {at.x + steps * step.dx, at.y + steps * step.dy});
    }

    // The next tile to go on from: the open one of the least estimated total, for the lines of its arrivals
    // not followed yet.
    for (lines = 0; lines == 0;) {
      if (waiting == 0) return -1;
      while (links[heads + static_cast<int32_t>(total & ring)].next ==
             heads + static_cast<int32_t>(total & ring)) {
        ++total;
      }
      index = links[heads + static_cast<int32_t>(total & ring)].next;  // The latest first.
      unlink(index);
      Tile& open = tiles[index];
      const uint32_t arrivals = open.arrivals & ~open.expanded;
      at = PointOf(index);
      if (within_range(at.x, at.y)) return index;
      lines = lines_after_all(index, arrivals) & ~lines_after_all(index, open.expanded);
      open.expanded |= static_cast<uint8_t>(arrivals);
    }
    if (++expanded > MAX_JUMP_POINTS) {
      ErrorLog("[GameMap] path search gave up", fmt::format("({}, {}) to ({}, {}) on {} x {}", start.x,
                                                            start.y, target.x, target.y, width_, height_));
      return -1;
    }
  }
}

// The start, the jump points where the path turns, and its end.
void PathFinder::TracePath(int32_t goal, int32_t first) {
  path_.push_back(PointOf(goal));
  for (int32_t at = goal; at != first;) {
    const Tile& tile = tiles_[static_cast<size_t>(at)];
    at = tile.parent;
    if (at == first || tiles_[static_cast<size_t>(at)].direction != tile.direction)
      path_.push_back(PointOf(at));
  }
  std::reverse(path_.begin(), path_.end());
}

}  // namespace ostrel
