#include "native/map/PathFinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mapfile/MapZones.h"
#include "support/PathMaps.h"

namespace ostrel {
namespace {

using test::PathCost;
using test::TextbookAStar;
using test::Zones;

// Zones drawn row by row: '.' plain, '#' blocked.
Zones Drawn(const std::vector<std::string>& rows) {
  Zones zones{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows) {
    for (const char tile : row) zones.values.push_back(tile == '#' ? ZONE_TYPE_BLOCK : ZONE_TYPE_NORMAL);
  }
  return zones;
}

// The finder's answer after checking the waypoint contract: it starts at the start, each leg runs along one
// of the eight directions over passable tiles and never between two blocked ones, and each waypoint but the
// last turns.
std::vector<TilePoint> Checked(std::span<const TilePoint> path, TilePoint start, const Zones& zones,
                               bool ignore_block) {
  const std::vector<TilePoint> points(path.begin(), path.end());
  if (points.empty()) return points;
  EXPECT_EQ(points.front(), start);
  const auto blocked = [&](int x, int y) {
    return !ignore_block && IsBlockZone(zones.values[static_cast<size_t>(y) * zones.width + x]);
  };
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (size_t i = 1; i < points.size(); ++i) {
    const int dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << "leg " << i;
    const int sx = sign(dx), sy = sign(dy);
    if (i >= 2) {
      EXPECT_FALSE(sx == sign(points[i - 1].x - points[i - 2].x) &&
                   sy == sign(points[i - 1].y - points[i - 2].y))
          << "no turn at " << i - 1;
    }
    for (TilePoint at = points[i - 1]; at != points[i];) {
      EXPECT_FALSE(sx != 0 && sy != 0 && blocked(at.x + sx, at.y) && blocked(at.x, at.y + sy));
      at = {at.x + sx, at.y + sy};
      EXPECT_FALSE(blocked(at.x, at.y)) << at.x << ", " << at.y;
    }
  }
  return points;
}

// Whether the finder's path and the textbook's are both missing or cost the same.
void ExpectAsCheapAsTheTextbook(PathFinder& finder, const Zones& zones, TilePoint start, TilePoint target) {
  const bool ignore_block = finder.IsIgnoreBlock();
  const std::vector<TilePoint> found = Checked(finder.Find(start, target, 0), start, zones, ignore_block);
  Zones open = zones;
  if (ignore_block) std::fill(open.values.begin(), open.values.end(), ZONE_TYPE_NORMAL);
  const std::vector<TilePoint> textbook = TextbookAStar(open, start, target);
  ASSERT_EQ(found.empty(), textbook.empty())
      << "(" << start.x << ", " << start.y << ") to (" << target.x << ", " << target.y << ")";
  if (!found.empty()) {
    EXPECT_EQ(found.back(), target);
    EXPECT_EQ(PathCost(found), PathCost(textbook))
        << "(" << start.x << ", " << start.y << ") to (" << target.x << ", " << target.y << ")";
  }
}

TEST(PathFinderTest, PathsCostWhatTheTextbooksDoOnTheLargeMaps) {
  const struct {
    Zones zones;
    TilePoint start;
    TilePoint target;
    bool reachable;
  } cases[] = {{test::MazeOfWalls(), {0, 0}, {299, 299}, true},
               {test::MazeWithAWalledInTile(), {0, 0}, {298, 298}, false},
               {test::ScatteredBlocks(512, 1), {0, 0}, {511, 511}, true}};
  for (const auto& test : cases) {
    PathFinder finder;
    finder.SetMap(test.zones.width, test.zones.height, test.zones.values);
    EXPECT_EQ(finder.Find(test.start, test.target, 0).empty(), !test.reachable);
    ExpectAsCheapAsTheTextbook(finder, test.zones, test.start, test.target);
  }
}

TEST(PathFinderTest, PathsCostWhatTheTextbooksDoOnRandomMapsAsTheirZonesChange) {
  std::mt19937 random(69);
  const auto below = [&](int bound) { return static_cast<int>(random() % static_cast<uint32_t>(bound)); };
  for (int map = 0; map < 40; ++map) {
    Zones zones{1 + below(48), 1 + below(48), {}};
    const int blocked_percent = below(45);
    for (int i = 0; i < zones.width * zones.height; ++i) {
      zones.values.push_back(below(100) < blocked_percent ? ZONE_TYPE_BLOCK : ZONE_TYPE_NORMAL);
    }
    PathFinder finder;
    finder.SetMap(zones.width, zones.height, zones.values);
    for (int round = 0; round < 25; ++round) {
      for (int change = below(12); change > 0; --change) {
        const TilePoint tile{below(zones.width), below(zones.height)};
        const int zone = below(3) == 0   ? ZONE_TYPE_SAFE
                         : below(2) == 0 ? ZONE_TYPE_BLOCK + ZoneType::ShadowDelta * below(2)
                                         : ZONE_TYPE_NORMAL;
        zones.at(tile) = zone;
        finder.SetZone(tile.x, tile.y, zone);
      }
      finder.SetIgnoreBlock(below(6) == 0);
      ExpectAsCheapAsTheTextbook(finder, zones, {below(zones.width), below(zones.height)},
                                 {below(zones.width), below(zones.height)});
      if (testing::Test::HasFailure()) return;
    }
  }
}

// A corridor that winds across the map row after row, so that the far end lies more than 150,000 units of
// cost from the near one: beyond what a landmark's 16-bit costs hold.
TEST(PathFinderTest, PathsBeyondTheLandmarksCostsAreStillShortest) {
  constexpr int WIDTH = 100, HEIGHT = 401;
  Zones zones{WIDTH, HEIGHT, std::vector<int>(WIDTH * HEIGHT, ZONE_TYPE_NORMAL)};
  for (int wall = 1; wall < HEIGHT; wall += 2) {
    for (int x = 0; x < WIDTH; ++x) zones.at({x, wall}) = ZONE_TYPE_BLOCK;
    zones.at({wall % 4 == 1 ? WIDTH - 1 : 0, wall}) = ZONE_TYPE_NORMAL;  // The turn, at each end in turn.
  }
  PathFinder finder;
  finder.SetMap(WIDTH, HEIGHT, zones.values);
  const std::vector<TilePoint> far_end =
      Checked(finder.Find({0, 0}, {WIDTH - 1, HEIGHT - 1}, 0), {0, 0}, zones, false);
  ASSERT_FALSE(far_end.empty());
  EXPECT_GT(PathCost(far_end), 150000u);
  for (const auto& [start, target] : {std::pair<TilePoint, TilePoint>{{0, 0}, {WIDTH - 1, HEIGHT - 1}},
                                      {{WIDTH - 1, HEIGHT - 1}, {3, 0}},
                                      {{50, 200}, {0, HEIGHT - 1}},
                                      {{10, 390}, {90, 380}}}) {
    ExpectAsCheapAsTheTextbook(finder, zones, start, target);
  }
  // A short cut through the last walls, and then without it again.
  for (const int zone : {ZONE_TYPE_NORMAL, ZONE_TYPE_BLOCK}) {
    for (int wall = HEIGHT - 10; wall < HEIGHT; wall += 2) {
      zones.at({50, wall}) = zone;
      finder.SetZone(50, wall, zone);
    }
    ExpectAsCheapAsTheTextbook(finder, zones, {0, 0}, {50, HEIGHT - 1});
    ExpectAsCheapAsTheTextbook(finder, zones, {50, HEIGHT - 11}, {WIDTH - 1, HEIGHT - 1});
  }
}

TEST(PathFinderTest, ATileOpenedAfterLoadIsWalkedThroughAndOneClosedIsNot) {
  Zones zones = Drawn({
      "..........................",  //
      "..........................",  //
      "#########################.",  // A wall with a gap at its far end.
      "..........................",  //
      "......#####...............",  //
      "......#...#...............",  // A room without a door.
      "......#...#...............",  //
      "......#####...............",  //
  });
  PathFinder finder;
  finder.SetMap(zones.width, zones.height, zones.values);
  const auto set = [&](TilePoint tile, int zone) {
    zones.at(tile) = zone;
    finder.SetZone(tile.x, tile.y, zone);
  };
  ExpectAsCheapAsTheTextbook(finder, zones, {0, 0}, {0, 3});  // Round by the gap.
  EXPECT_TRUE(finder.Find({0, 0}, {8, 5}, 0).empty());

  set({0, 2}, ZONE_TYPE_NORMAL);  // A gap next to the start.
  EXPECT_EQ(Checked(finder.Find({0, 0}, {0, 3}, 0), {0, 0}, zones, false),
            (std::vector<TilePoint>{{0, 0}, {0, 3}}));
  set({6, 5}, ZONE_TYPE_SAFE);  // A door into the room.
  ExpectAsCheapAsTheTextbook(finder, zones, {0, 0}, {8, 5});
  ExpectAsCheapAsTheTextbook(finder, zones, {8, 6}, {25, 0});

  set({0, 2}, ZONE_TYPE_BLOCK);
  ExpectAsCheapAsTheTextbook(finder, zones, {0, 0}, {8, 5});  // Round by the far gap again.
  set({25, 2}, ZONE_TYPE_BLOCK + ZoneType::ShadowDelta);
  EXPECT_TRUE(finder.Find({0, 0}, {8, 5}, 0).empty());
  EXPECT_TRUE(finder.Find({0, 0}, {0, 3}, 0).empty());
  set({6, 5}, ZONE_TYPE_BLOCK);
  EXPECT_TRUE(finder.Find({7, 3}, {8, 5}, 0).empty());
  EXPECT_EQ(Checked(finder.Find({0, 3}, {8, 5}, 2), {0, 3}, zones, false),
            (std::vector<TilePoint>{{0, 3}, {6, 3}}));  // To the room's wall, within range.
}

}  // namespace
}  // namespace ostrel
