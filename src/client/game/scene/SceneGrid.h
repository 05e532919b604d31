#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "native/map/PathFinder.h"

namespace ostrel {

class SceneObj;

// The objects of one kind filed by their fight cell in square buckets, so that a search near a cell looks at
// the objects around it instead of every object in the scene. The owner keeps it up to date: Add when an
// object enters, Move whenever its fight cell may have changed, Remove before it goes. The grid does not own
// the objects.
class SceneGrid {
 public:
  static constexpr int BUCKET_SIZE = 8;  // Cells along one side of a bucket.

  struct Entry {
    SceneObj* obj = nullptr;
    int64_t obj_id = 0;
    TilePoint cell;
  };
  struct Found {
    SceneObj* obj = nullptr;
    int64_t obj_id = 0;
    int distance2 = 0;  // Squared cell distance from the search's cell.
  };
  using Accept = std::function<bool(const Found&)>;

  void Add(SceneObj& obj, int64_t obj_id, TilePoint cell);
  // Refiles an object at its new cell; an object not in the grid is ignored.
  void Move(const SceneObj& obj, TilePoint cell);
  void Remove(const SceneObj& obj);
  void Clear();
  bool Contains(const SceneObj& obj) const { return where_.contains(&obj); }
  std::size_t Size() const { return where_.size(); }

  // The nearest object within `limit2` (a squared cell distance, included) of `from` that `accept` takes;
  // among equals the lower id. `accept` is asked nearest first and only about objects that could still win.
  std::optional<Found> Nearest(TilePoint from, int limit2, const Accept& accept) const;
  // Every object of the grid, in no promised order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Bucket& bucket : buckets_)
      for (const Entry& entry : bucket.entries) visit(entry);
  }
  // Every object whose cell lies in the square of `half` cells round `from`, in no promised order.
  void ForEachInSquare(TilePoint from, int half, const std::function<void(const Entry&)>& visit) const;

 private:
  struct Bucket {
    std::vector<Entry> entries;
  };

  // Bucket coordinates of a cell, clamped into the grid. Clamping only moves a cell into a bucket farther
  // from it, so the distance bounds of the ring search stay true.
  std::pair<int, int> BucketOf(TilePoint cell) const;
  Bucket& At(int bx, int by) { return buckets_[static_cast<std::size_t>(by * width_ + bx)]; }
  const Bucket& At(int bx, int by) const { return buckets_[static_cast<std::size_t>(by * width_ + bx)]; }
  // Grows the grid to hold the bucket of that cell.
  void Fit(TilePoint cell);
  void Insert(const Entry& entry);
  void Erase(const SceneObj& obj, TilePoint cell);

  int width_ = 0;   // In buckets.
  int height_ = 0;  // In buckets.
  std::vector<Bucket> buckets_;
  std::unordered_map<const SceneObj*, TilePoint> where_;
  mutable std::vector<Found> ring_;  // Scratch of the ring search, kept to reuse its storage.
};

}  // namespace ostrel
