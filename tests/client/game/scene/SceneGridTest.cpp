// The grid of objects by fight cell, checked against a plain scan of the same objects.

#include "client/game/scene/SceneGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace ostrel {
namespace {

// The grid never looks inside its objects, so distinct addresses stand for them.
struct Objects {
  // The pointer is cast from a one-byte slot and serves purely as an identity; it must not be
  // dereferenced. The index has to stay below 512, the number of slots.
  SceneObj* operator[](std::size_t i) { return reinterpret_cast<SceneObj*>(&slots[i]); }
  std::array<char, 512> slots{};
};

struct Placed {
  int64_t obj_id;
  TilePoint cell;
};

// Squares both the distance and the limit, so no root is taken; a distance equal to the limit
// still counts. Pairs compare by distance first and id second, so on a tie the smaller id wins:
// {4, 990} beats {4, 995}.
std::optional<int64_t> ScanNearest(const std::vector<Placed>& placed, TilePoint from, int limit2,
                                   const std::set<int64_t>& refused) {
  std::optional<std::pair<int, int64_t>> best;
  for (const Placed& obj : placed) {
    if (refused.contains(obj.obj_id)) continue;
    const int distance2 =
        (obj.cell.x - from.x) * (obj.cell.x - from.x) + (obj.cell.y - from.y) * (obj.cell.y - from.y);
    if (distance2 > limit2) continue;
    if (!best || std::pair{distance2, obj.obj_id} < *best) best = {{distance2, obj.obj_id}};
  }
  if (!best) return std::nullopt;
  return best->second;
}

TEST(SceneGridTest, NearestMatchesAPlainScanAcrossBucketsLimitsAndRefusals) {
  Objects objects;
  SceneGrid grid;
  std::vector<Placed> placed;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-3, 200);  // A few off the map's edge.
  for (int i = 0; i < 300; ++i) {
    // Ids fall from 1000 to 701 while addresses and the order of adding rise, so a grid that
    // settled ties by insertion order would disagree with the scan.
    const Placed obj{.obj_id = 1000 - i, .cell = {coordinate(random), coordinate(random)}};
    placed.push_back(obj);
    grid.Add(*objects[static_cast<std::size_t>(i)], obj.obj_id, obj.cell);
  }
  std::set<int64_t> refused;
  for (int i = 0; i < 300; i += 3) refused.insert(1000 - i);
  std::vector<int64_t> asked;
  for (int trial = 0; trial < 200; ++trial) {
    const TilePoint from{coordinate(random), coordinate(random)};
    // 0 admits just the cell asked about, 2 reaches the diagonal neighbour (1 + 1), 64 is a radius
    // of 8 and 2500 one of 50. 100000 takes in everything, as the largest squared distance here is
    // 203² + 203² = 82418.
    for (const int limit2 : {0, 2, 64, 2500, 100000}) {
      asked.clear();
      const auto found = grid.Nearest(from, limit2, [&](const SceneGrid::Found& candidate) {
        asked.push_back(candidate.obj_id);
        return !refused.contains(candidate.obj_id);
      });
      const auto expected = ScanNearest(placed, from, limit2, refused);
      ASSERT_EQ(found ? std::optional(found->obj_id) : std::nullopt, expected)
          << from.x << "," << from.y << " limit2 " << limit2;
      // Only refused objects were asked about before the winner.
      for (std::size_t k = 0; k + 1 < asked.size(); ++k) EXPECT_TRUE(refused.contains(asked[k]));
    }
  }
}

TEST(SceneGridTest, MovedObjectsAreFoundAtTheirNewCellAndRemovedOnesNoMore) {
  Objects objects;
  SceneGrid grid;
  grid.Add(*objects[0], 1, {5, 5});
  grid.Add(*objects[1], 2, {60, 60});
  const auto nearest = [&](TilePoint from) {
    // An empty filter refuses nobody. The answer 0 stands for nothing found, which is free because
    // the ids here are 1 and 2.
    const auto found = grid.Nearest(from, 10'000'000, {});
    return found ? found->obj_id : 0;
  };
  EXPECT_EQ(nearest({58, 58}), 2);
  grid.Move(*objects[0], {59, 59});  // Into another bucket.
  // Object 1 is now at squared distance 1 + 1 = 2, object 2 at 4 + 4 = 8.
  EXPECT_EQ(nearest({58, 58}), 1);
  grid.Move(*objects[0], {61, 61});  // Within the same bucket.
  EXPECT_EQ(nearest({62, 62}), 1);
  grid.Move(*objects[1], {900, 4});  // Beyond the grid's edge.
  EXPECT_EQ(nearest({900, 0}), 2);
  grid.Remove(*objects[1]);
  EXPECT_EQ(nearest({900, 0}), 1);
  grid.Move(*objects[1], {0, 0});  // Not in the grid any more: ignored.
  EXPECT_EQ(grid.Size(), 1U);
  grid.Clear();
  EXPECT_EQ(nearest({0, 0}), 0);
}

TEST(SceneGridTest, TheSquareHoldsExactlyTheCellsWithinHalfItsSide) {
  Objects objects;
  SceneGrid grid;
  int index = 0;
  for (int x = 6; x <= 10; ++x)
    for (int y = 6; y <= 10; ++y) grid.Add(*objects[static_cast<std::size_t>(index++)], x * 100 + y, {x, y});
  std::set<int64_t> seen;
  // Half a side of 1 around (8, 7) spans x 7 to 9 and y 6 to 8, borders included: nine of the 25
  // filled cells. The ids spell the cell, x * 100 + y.
  grid.ForEachInSquare({8, 7}, 1, [&](const SceneGrid::Entry& entry) { seen.insert(entry.obj_id); });
  EXPECT_EQ(seen, (std::set<int64_t>{706, 707, 708, 806, 807, 808, 906, 907, 908}));
}

}  // namespace
}  // namespace ostrel
