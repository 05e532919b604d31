/*
 * Files objects into square buckets by cell and answers searches by looking only at the buckets
 * near the asked cell. Each object is held twice: as an entry in one bucket, and in `where_`,
 * which remembers the cell it was filed under. Changes go through `where_` first to find the
 * bucket, so both must agree after every change. The bucket table grows on demand, and growing
 * refiles every entry. `Nearest` walks square rings of buckets outwards and stops once no farther
 * ring can hold a better object.
 */
#include "client/game/scene/SceneGrid.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace ostrel {
namespace {

// Cells beyond this lie in the edge buckets, so a stray coordinate from a server cannot grow the grid
// without end.
constexpr int MAX_BUCKETS = 128;

int Distance2(TilePoint a, TilePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Orders by distance first and by id second, so that equal distances give the same winner whatever
// the order inside the buckets.
bool Before(int distance2, int64_t obj_id, const SceneGrid::Found& other) {
  return std::tie(distance2, obj_id) < std::tie(other.distance2, other.obj_id);
}

}  // namespace

std::pair<int, int> SceneGrid::BucketOf(TilePoint cell) const {
  const int bx = std::clamp(cell.x / BUCKET_SIZE, 0, std::max(width_ - 1, 0));
  const int by = std::clamp(cell.y / BUCKET_SIZE, 0, std::max(height_ - 1, 0));
  return {bx, by};
}

void SceneGrid::Fit(TilePoint cell) {
  // Cell (20, 5) needs 20 / 8 + 1 = 3 buckets across and 1 down; an x of 2000 would need 251 and
  // is held to 128.
  const int need_w = std::clamp(cell.x / BUCKET_SIZE + 1, 1, MAX_BUCKETS);
  const int need_h = std::clamp(cell.y / BUCKET_SIZE + 1, 1, MAX_BUCKETS);
  if (need_w <= width_ && need_h <= height_) return;
  std::vector<Bucket> old = std::move(buckets_);
  width_ = std::max(width_, need_w);
  height_ = std::max(height_, need_h);
  // A bucket's index depends on `width_`, so the old table cannot simply be lengthened: it is
  // rebuilt and every entry is filed anew.
  buckets_.assign(static_cast<std::size_t>(width_ * height_), Bucket{});
  for (const Bucket& bucket : old)
    for (const Entry& entry : bucket.entries) Insert(entry);
}

void SceneGrid::Insert(const Entry& entry) {
  const auto [bx, by] = BucketOf(entry.cell);
  At(bx, by).entries.push_back(entry);
}

void SceneGrid::Erase(const SceneObj& obj, TilePoint cell) {
  const auto [bx, by] = BucketOf(cell);
  std::vector<Entry>& entries = At(bx, by).entries;
  const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.obj == &obj; });
  if (found == entries.end()) return;
  *found = entries.back();
  entries.pop_back();
}

void SceneGrid::Add(SceneObj& obj, int64_t obj_id, TilePoint cell) {
  // Adding an object a second time replaces its entry, so it never turns up twice in a search.
  if (where_.contains(&obj)) Remove(obj);
  Fit(cell);
  Insert({.obj = &obj, .obj_id = obj_id, .cell = cell});
  where_.emplace(&obj, cell);
}

void SceneGrid::Move(const SceneObj& obj, TilePoint cell) {
  const auto filed = where_.find(&obj);
  if (filed == where_.end() || filed->second == cell) return;
  // The entry still carries the old cell while `Fit` may refile it, so its bucket is worked out
  // from `old_cell` after `Fit`, under the new table size.
  const TilePoint old_cell = filed->second;
  filed->second = cell;
  Fit(cell);
  const auto old_bucket = BucketOf(old_cell);
  const auto new_bucket = BucketOf(cell);
  std::vector<Entry>& entries = At(old_bucket.first, old_bucket.second).entries;
  const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.obj == &obj; });
  if (found == entries.end()) return;
  if (old_bucket == new_bucket) {
    found->cell = cell;
    return;
  }
  Entry moved = *found;
  moved.cell = cell;
  *found = entries.back();
  entries.pop_back();
  Insert(moved);
}

void SceneGrid::Remove(const SceneObj& obj) {
  const auto filed = where_.find(&obj);
  if (filed == where_.end()) return;
  // The cell comes from `where_`, not from the object, whose own position may have moved on since.
  Erase(obj, filed->second);
  where_.erase(filed);
}

void SceneGrid::Clear() {
  // The buckets stay at their grown size, only emptied.
  for (Bucket& bucket : buckets_) bucket.entries.clear();
  where_.clear();
}

std::optional<SceneGrid::Found> SceneGrid::Nearest(TilePoint from, int limit2, const Accept& accept) const {
  if (where_.empty() || limit2 < 0) return std::nullopt;
  const auto [cx, cy] = BucketOf(from);
  // The last ring that still touches the grid: with 5 buckets across and `cx` 1, the right side
  // needs 3 rings.
  const int max_ring = std::max({cx, width_ - 1 - cx, cy, height_ - 1 - cy});
  // Every cell of a bucket `ring` buckets away lies at least this far along one axis, squared.
  const auto ring_min2 = [](int ring) {
    // Ring 2 gives (2 - 1) * 8 + 1 = 9: from cell 7 in bucket 0 the first cell of bucket 2 is 16,
    // nine cells away.
    const int gap = ring == 0 ? 0 : (ring - 1) * BUCKET_SIZE + 1;
    return gap * gap;
  };
  const auto by_distance = [](const Found& a, const Found& b) { return Before(a.distance2, a.obj_id, b); };
  // The candidates gathered so far; those before `next` have been refused.
  ring_.clear();
  std::size_t next = 0;
  // The bound is strict, because a candidate exactly at it could still lose to a lower id in the
  // next ring. Refused candidates stay before `next` and are not asked about again.
  const auto ask_below = [&](int bound) -> std::optional<Found> {
    std::sort(ring_.begin() + static_cast<std::ptrdiff_t>(next), ring_.end(), by_distance);
    for (; next < ring_.size() && ring_[next].distance2 < bound; ++next)
      if (!accept || accept(ring_[next])) return ring_[next];
    return std::nullopt;
  };
  for (int ring = 0; ring <= max_ring && ring_min2(ring) <= limit2; ++ring) {
    const auto gather = [&](int bx, int by) {
      // A ring may stick out of the grid; those positions hold nothing.
      if (bx < 0 || by < 0 || bx >= width_ || by >= height_) return;
      for (const Entry& entry : At(bx, by).entries) {
        const int distance2 = Distance2(entry.cell, from);
        if (distance2 <= limit2)
          ring_.push_back({.obj = entry.obj, .obj_id = entry.obj_id, .distance2 = distance2});
      }
    };
    for (int by = cy - ring; by <= cy + ring; ++by) {
      if (by == cy - ring || by == cy + ring) {
        for (int bx = cx - ring; bx <= cx + ring; ++bx) gather(bx, by);
      } else {
        gather(cx - ring, by);
        gather(cx + ring, by);
      }
    }
    // Candidates nearer than anything in the rings beyond are settled, nearest first.
    if (ring < max_ring)
      if (auto found = ask_below(ring_min2(ring + 1))) return found;
  }
  // No ring is left that could matter, so whatever remains within the limit is asked about.
  return ask_below(std::numeric_limits<int>::max());
}

void SceneGrid::ForEachInSquare(TilePoint from, int half,
                                const std::function<void(const Entry&)>& visit) const {
  if (where_.empty() || half < 0) return;
  const auto [x0, y0] = BucketOf({from.x - half, from.y - half});
  const auto [x1, y1] = BucketOf({from.x + half, from.y + half});
  // The buckets only narrow the choice: from x 10 with half 3 buckets 0 and 1 are read, and cell 0
  // in bucket 0 is turned away by the exact test.
  for (int by = y0; by <= y1; ++by)
    for (int bx = x0; bx <= x1; ++bx)
      for (const Entry& entry : At(bx, by).entries)
        if (std::abs(entry.cell.x - from.x) <= half && std::abs(entry.cell.y - from.y) <= half) visit(entry);
}

}  // namespace ostrel
