/*
 * Loads small map files written into a temporary package and checks what the map makes of them:
 * zones, walking paths, the view and the pictures around it. Each test starts with the walled room
 * already loaded, and many then change zones or load another file to see that the next search uses
 * the new state. A search leaves its path in the map, which is read back point by point. Faulty,
 * oversized and out-of-range input must be logged and leave the map usable or empty.
 */
#include "native/GameMap.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "mapfile/MapFile.h"
#include "native/FileUtils.h"
#include "native/map/TileGameMap.h"
#include "support/LogCapture.h"
#include "support/PackagedFile.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

// A map file drawn row by row from tile row 0: '.' plain, '#' blocked, 's' safe, 'b' blocked in shadow.
std::string MapText(const std::vector<std::string>& rows, int res_id = 0) {
  // The first row sets the width for all, so there must be at least one row and the rows should be
  // equally long.
  std::string text = fmt::format(
      "<map><id>7</id><res_id>{}</res_id><logic_width>{}</logic_width>"
      "<logic_height>{}</logic_height><zones>",
      res_id, rows.front().size(), rows.size());
  for (size_t y = 0; y < rows.size(); ++y) {
    text += fmt::format("<row y=\"{}\">", y);
    for (const char tile : rows[y]) {
      const int zone = tile == '#'   ? ZONE_TYPE_BLOCK
                       : tile == 's' ? ZONE_TYPE_SAFE
                       : tile == 'b' ? ZONE_TYPE_BLOCK + ZoneType::ShadowDelta
                                     : ZONE_TYPE_NORMAL;
      text += fmt::format("{} ", zone);
    }
    text += "</row>";
  }
  return text + "</zones></map>";
}

// The room in the middle opens at (3, 5) only.
const std::vector<std::string> ROOM = {
    "........",  //
    ".######.",  //
    ".#....#.",  //
    ".#.##.#.",  //
    ".#....#.",  //
    ".##.###.",  //
    "........",  //
};

// The search path points at the temporary package, where a file stored under data/ is loaded by
// its name without that prefix.
class GameMapTest : public testing::Test {
 protected:
  GameMapTest() {
    FileUtils::Instance->setSearchPaths({package.path()});
    package.Write("data/config/map/7.xml", MapText(ROOM));
    map->load("config/map/7.xml");
  }

  // Every point of the path, the start first, from the map's answers.
  std::vector<TilePoint> Path(int count, TilePoint start) const {
    // The count includes the start, which the map is not asked for: point 1 is the first after it,
    // and a count of 1 means staying put.
    std::vector<TilePoint> points = {start};
    for (int i = 1; i < count; ++i) points.push_back(map->getFindPathPoint(i));
    return points;
  }

  // Each leg runs along one of the eight directions, over passable tiles, never between two blocked ones.
  void ExpectWalkable(const std::vector<TilePoint>& points, bool ignore_block) const {
    // With blocks ignored nothing counts as blocked, so the walk checks the directions alone.
    const auto blocked = [&](int x, int y) { return !ignore_block && IsBlockZone(map->getZoneInfo(x, y)); };
    for (size_t i = 1; i < points.size(); ++i) {
      const int dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
      // Guards the loop below as well: a leg in any other direction would step past its end and
      // never meet it.
      ASSERT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << "leg " << i;
      // The sign of each difference gives a step of one tile: from (0, 5) to (1, 6) it is (1, 1).
      const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
      for (TilePoint at = points[i - 1]; at != points[i];) {
        // A diagonal step fails only when both tiles beside it are blocked; cutting past a single
        // blocked corner is allowed.
        EXPECT_FALSE(sx != 0 && sy != 0 && blocked(at.x + sx, at.y) && blocked(at.x, at.y + sy));
        at = {at.x + sx, at.y + sy};
        EXPECT_FALSE(blocked(at.x, at.y)) << at.x << ", " << at.y;
      }
    }
  }

  test::LogCapture log;
  test::TestHost host;
  test::TempDir package;
  GameScene& scene = Director::Instance->getGameScene();
  // Declared last, so the map is destroyed before the host and the package it was made with.
  std::unique_ptr<GameMap> map = GameMap::create(scene);
};

// What a case expects of the path: an exact count or merely some path, and an exact end or merely
// one near enough to the target.
struct PathCase {
  const char* name;
  TilePoint start;
  TilePoint target;
  int range;
  bool ignore_block;
  int count;         // -1: some path.
  TilePoint end;     // Where it ends, when it is one.
  int end_distance;  // Or how near the target it ends.
};

// Counts are points, not steps: seven tiles along the edge make 2, the start and the end. A
// blocked target such as (3, 3) cannot be reached with range 0, but range 1 lets the path end
// beside it. A blocked start does not stop the walk out of it.
const PathCase PATH_CASES[] = {
    {"StraightAlongTheEdge", {0, 0}, {7, 0}, 0, false, 2, {7, 0}, 0},
    {"AlreadyThere", {4, 6}, {4, 6}, 0, false, 1, {4, 6}, 0},
    {"WithinRangeAlready", {4, 6}, {5, 6}, 1, false, 1, {4, 6}, 1},
    {"IntoTheRoomThroughItsDoor", {0, 0}, {2, 2}, 0, false, -1, {2, 2}, 0},
    {"BlockedTargetWithoutRange", {0, 0}, {3, 3}, 0, false, 0, {}, 0},
    {"BlockedTargetWithRange", {0, 0}, {3, 3}, 1, false, -1, {-1, -1}, 1},
    {"WallTargetWithRangeFromOutside", {7, 6}, {0, 1}, 1, false, -1, {-1, -1}, 1},
    {"ThroughWallsWhenBlocksAreIgnored", {0, 0}, {3, 3}, 0, true, 2, {3, 3}, 0},
    {"FromABlockedStart", {1, 1}, {0, 0}, 0, false, 2, {0, 0}, 0},
};

class PathCases : public GameMapTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathCases, FindsAWalkablePathOrNone) {
  const PathCase& test = GetParam();
  map->setIgnoreBlock(test.ignore_block);
  const int count = map->findPath(test.start, test.target, test.range);
  if (test.count >= 0) {
    EXPECT_EQ(count, test.count);
  }
  if (count == 0) return;
  ASSERT_GE(count, 1);
  const std::vector<TilePoint> points = Path(count, test.start);
  ExpectWalkable(points, test.ignore_block);
  const TilePoint end = points.back();
  // A negative x in the table means that the exact end is left open, and the distance alone
  // decides.
  if (test.end.x >= 0) {
    EXPECT_EQ(end, test.end);
  }
  // Distance is the larger of the two differences, so a diagonal neighbour is at distance 1.
  EXPECT_LE(std::max(std::abs(end.x - test.target.x), std::abs(end.y - test.target.y)), test.end_distance);
}

INSTANTIATE_TEST_SUITE_P(GameMap, PathCases, testing::ValuesIn(PATH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapTest, ThePathIsAShortestOneWithItsTurnsOnly) {
  // Round the room from its corner to the door: along the left column, then along the last row.
  ASSERT_EQ(map->findPath({0, 0}, {3, 5}, 0), 5);
  EXPECT_THAT(Path(5, {0, 0}), testing::ElementsAre(TilePoint{0, 0}, TilePoint{0, 5}, TilePoint{1, 6},
                                                    TilePoint{2, 6}, TilePoint{3, 5}));
}

TEST_F(GameMapTest, AnOverriddenTileBlocksUntilItIsReset) {
  map->setZoneInfo(3, 5, ZONE_TYPE_BLOCK);  // Someone stands in the door.
  EXPECT_EQ(map->getZoneInfo(3, 5), ZONE_TYPE_BLOCK);
  // The door is the room's single opening, so blocking that one tile leaves no path at all.
  EXPECT_EQ(map->findPath({0, 0}, {2, 2}, 0), 0);
  map->resetZoneInfo(3, 5);
  EXPECT_EQ(map->getZoneInfo(3, 5), ZONE_TYPE_NORMAL);
  EXPECT_GE(map->findPath({0, 0}, {2, 2}, 0), 2);

  map->setZoneInfo(0, 0, ZONE_TYPE_SAFE);
  map->load("config/map/7.xml");
  EXPECT_EQ(map->getZoneInfo(0, 0), ZONE_TYPE_NORMAL);  // A new load forgets the overrides.
}

TEST_F(GameMapTest, EveryZoneChangeReachesTheNextSearchAndAResetUndoesIt) {
  const int count = map->findPath({0, 0}, {2, 2}, 0);  // Round to the door and in.
  const std::vector<TilePoint> round = Path(count, {0, 0});
  map->setZoneInfo(1, 1, ZONE_TYPE_NORMAL);  // A way in at the room's corner.
  // Opening the corner alone would not do: the step from (1, 1) to (2, 2) passes between (2, 1)
  // and (1, 2), and with both blocked it would be a squeeze. With (1, 2) open the way is one
  // straight diagonal, hence 2 points.
  map->setZoneInfo(1, 2, ZONE_TYPE_SAFE);
  ASSERT_EQ(map->findPath({0, 0}, {2, 2}, 0), 2);
  EXPECT_EQ(map->getFindPathPoint(1), (TilePoint{2, 2}));

  map->setZoneInfo(1, 1, ZONE_TYPE_BLOCK + ZoneType::ShadowDelta);  // Blocked in shadow blocks too.
  // The corner is shut again but (1, 2) is still open, so a way in past the corner remains.
  const int through_the_gap = map->findPath({0, 0}, {2, 2}, 0);
  ASSERT_GE(through_the_gap, 2);
  EXPECT_THAT(Path(through_the_gap, {0, 0}), testing::Not(testing::Contains(TilePoint{1, 1})));
  ExpectWalkable(Path(through_the_gap, {0, 0}), false);
  map->resetZoneInfo(1, 1);
  map->resetZoneInfo(1, 2);
  // With both tiles reset the search must give the very same points as before, so no trace of the
  // changes is left.
  EXPECT_EQ(Path(map->findPath({0, 0}, {2, 2}, 0), {0, 0}), round);
}

TEST_F(GameMapTest, AZoneChangeOpensOrClosesTheDiagonalStepsPastTheTile) {
  package.Write("data/config/map/8.xml", MapText({"...", "...", "..."}));
  map->load("config/map/8.xml");
  map->setZoneInfo(1, 0, ZONE_TYPE_BLOCK);
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 2);  // One blocked tile beside a diagonal step leaves it open.
  // Now both tiles beside the step from (0, 0) to (1, 1) are blocked. The other two close the
  // centre's remaining sides, so that no corner can reach it.
  map->setZoneInfo(0, 1, ZONE_TYPE_BLOCK);
  map->setZoneInfo(2, 1, ZONE_TYPE_BLOCK);
  map->setZoneInfo(1, 2, ZONE_TYPE_BLOCK);
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 0);  // Walled in by squeezes alone.
  // Frees a side of the centre that is of no use to (0, 0), whose own two neighbours are still
  // blocked.
  map->resetZoneInfo(2, 1);
  ASSERT_EQ(map->findPath({0, 0}, {1, 1}, 0),
            0);  // (1, 1) is reached from (2, 0) or (2, 1), not from (0, 0).
  // One of the two tiles beside the diagonal is free again, which is enough to open it.
  map->resetZoneInfo(1, 0);
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 2);
}

TEST_F(GameMapTest, IgnoringBlocksAndBackKeepsTheZoneChangesMadeMeanwhile) {
  map->setIgnoreBlock(true);
  map->setZoneInfo(3, 5, ZONE_TYPE_BLOCK);  // The door shuts while blocks are ignored.
  // Straight through the walls, as one diagonal leg.
  EXPECT_EQ(map->findPath({0, 0}, {2, 2}, 0), 2);
  EXPECT_EQ(map->findPath({1, 1}, {3, 3}, 0), 2);  // Wall to wall.
  map->setIgnoreBlock(false);
  // The door was shut while blocks did not count, and that change must take effect once they count
  // again.
  EXPECT_EQ(map->findPath({0, 0}, {2, 2}, 0), 0);
  map->resetZoneInfo(3, 5);
  EXPECT_GE(map->findPath({0, 0}, {2, 2}, 0), 2);
}

TEST_F(GameMapTest, ASearchAfterLoadingAMapOfAnotherSizeKnowsOnlyTheNewMap) {
  ASSERT_GE(map->findPath({0, 0}, {3, 5}, 0), 2);
  // Wider and lower: one wall with a gap at its top.
  package.Write("data/config/map/17.xml", MapText({"....#.....", "....#.....", ".........."}));
  ASSERT_TRUE(map->load("config/map/17.xml"));
  EXPECT_EQ(map->getFindPathPoint(1), TilePoint{});  // The last map's path is gone.
  const int count = map->findPath({0, 0}, {9, 0}, 0);
  // The wall in column 4 leaves row 2 as the one way round, so the path needs at least one turn
  // between its ends.
  ASSERT_GE(count, 3);
  ExpectWalkable(Path(count, {0, 0}), false);
  EXPECT_EQ(Path(count, {0, 0}).back(), (TilePoint{9, 0}));
  EXPECT_EQ(map->findPath({0, 0}, {3, 5}, 0), 0);  // Off this map.

  package.Write("data/config/map/18.xml", MapText({"..", ".#"}));  // Smaller again.
  ASSERT_TRUE(map->load("config/map/18.xml"));
  // Column 5 does not exist on a map two tiles wide. The change must be dropped and not land on
  // some other tile, as the searches below confirm.
  map->setZoneInfo(5, 0, ZONE_TYPE_BLOCK);
  EXPECT_EQ(map->findPath({0, 0}, {1, 0}, 0), 2);
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 0);
  EXPECT_EQ(map->findPath({0, 0}, {9, 0}, 0), 0);
}

TEST_F(GameMapTest, NoDiagonalStepSqueezesBetweenTwoBlockedTiles) {
  package.Write("data/config/map/8.xml", MapText({".#", "#."}));
  map->load("config/map/8.xml");
  // Both other tiles are blocked, so the diagonal is a squeeze; with blocks ignored the same step
  // is allowed.
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 0);
  map->setIgnoreBlock(true);
  EXPECT_EQ(map->findPath({0, 0}, {1, 1}, 0), 2);
}

TEST_F(GameMapTest, RequestsOutsideTheMapAreLoggedAndAnswerNothing) {
  EXPECT_EQ(map->findPath({0, 0}, {8, 0}, 0), 0);
  // A start off the map is refused even with a range of 3.
  EXPECT_EQ(map->findPath({-1, 0}, {2, 0}, 3), 0);
  EXPECT_EQ(map->getZoneInfo(-1, 3), 0);
  EXPECT_EQ(map->getZoneInfo(8, 0), 0);
  map->setZoneInfo(8, 0, ZONE_TYPE_BLOCK);
  map->resetZoneInfo(8, 0);
  // Neither search succeeded, so there is no point to give: the answer is a default tile and a log
  // entry.
  EXPECT_EQ(map->getFindPathPoint(1), TilePoint{});
  EXPECT_EQ(log.Count("[GameMap] path asked for outside the map"), 2);
  EXPECT_TRUE(log.Contains("[GameMap] zone set outside the map"));
  EXPECT_TRUE(log.Contains("[GameMap] no such path point"));
}

TEST_F(GameMapTest, ReadsSizesAndZonesOfEveryKind) {
  package.Write("data/config/map/9.xml", R"(<?xml version="1.0"?>
<map><id>9</id><pixel_width>300</pixel_width><logic_width>5</logic_width><logic_height>4</logic_height>
  <zones>
    <row y="1">0 2*3 9</row>
    <rect x="3" y="2" w="9" h="9" zone="1"/>
    <rect x="0" y="3" w="1" h="1" zone="10"/>
  </zones></map>)");
  ASSERT_TRUE(map->load("config/map/9.xml"));
  EXPECT_EQ(map->getLogicWidth(), 5);
  EXPECT_EQ(map->getLogicHeight(), 4);
  // The file gives a width in pixels but no height, so the height comes from the four rows of
  // tiles.
  EXPECT_EQ(scene.getWorldSize(), Size(300, 4 * MAP_TILE_HEIGHT));
  // In a row, 2*3 stands for three tiles of zone 2, so "0 2*3 9" fills all five columns. The 9 x 9
  // rectangle from (3, 2) is cut at the map's edge and paints columns 3 and 4 of rows 2 and 3.
  // Tiles that no entry names stay 0.
  const std::vector<int> expected = {0,  0, 0, 0, 0,  //
                                     0,  2, 2, 2, 9,  //
                                     0,  0, 0, 1, 1,  //
                                     10, 0, 0, 1, 1};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(map->getZoneInfo(x, y), expected[y * 5 + x]) << x << ", " << y;
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameMapTest, AValueWrittenTwiceIsTakenFromItsFirstElementAsTheMapDataReadsIt) {
  package.Write("data/config/map/16.xml", R"(<map><logic_width>5</logic_width><logic_height>4</logic_height>
    <logic_width>9</logic_width></map>)");
  ASSERT_TRUE(map->load("config/map/16.xml"));
  EXPECT_EQ(map->getLogicWidth(), 5);
}

TEST_F(GameMapTest, AWorldFarLargerThanItsTilesTakesTheSizeOfItsTiles) {
  package.Write("data/config/map/15.xml", R"(<map><pixel_width>2000000000</pixel_width>
    <pixel_height>-5</pixel_height><logic_width>5</logic_width><logic_height>4</logic_height></map>)");
  ASSERT_TRUE(map->load("config/map/15.xml"));
  // Neither the enormous width nor the negative height is kept; both fall back to the number of
  // tiles times the tile size.
  EXPECT_EQ(scene.getWorldSize(), Size(5 * MAP_TILE_WIDTH, 4 * MAP_TILE_HEIGHT));
}

struct BadFile {
  const char* name;
  const char* text;  // Nothing: no file.
  const char* error;
};

// A number must be sound as a whole, so "3x" is refused and not read as 3. The 4096 x 4096 map is
// well formed but, at more than 16 million tiles, too large to accept.
const BadFile BAD_FILES[] = {
    {"Missing", nullptr, "[GameMap] missing map file"},
    {"NotXml", "<map><logic_width>3</logic_width>", "[GameMap] malformed map file"},
    {"OtherRoot", "<scene><logic_width>3</logic_width><logic_height>3</logic_height></scene>",
     "[GameMap] not a map file"},
    {"NoHeight", "<map><logic_width>3</logic_width></map>", "[GameMap] map file without a sound size"},
    {"NotANumber", "<map><logic_width>3x</logic_width><logic_height>3</logic_height></map>",
     "[GameMap] map file without a sound size"},
    {"Huge", "<map><logic_width>4096</logic_width><logic_height>4096</logic_height></map>",
     "[GameMap] map file without a sound size"},
};

class BadFiles : public GameMapTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, LeaveAMapWithoutTiles) {
  if (GetParam().text != nullptr) package.Write("data/config/map/10.xml", GetParam().text);
  EXPECT_FALSE(map->load("config/map/10.xml"));
  EXPECT_TRUE(log.Contains(GetParam().error));
  // The fixture had loaded the room before, so the zeros show that a failed load clears the old
  // map instead of keeping it.
  EXPECT_EQ(map->getLogicWidth(), 0);
  EXPECT_EQ(map->getLogicHeight(), 0);
  EXPECT_EQ(scene.getWorldSize(), Size());
  EXPECT_EQ(map->findPath({0, 0}, {0, 0}, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(GameMap, BadFiles, testing::ValuesIn(BAD_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapTest, AFaultyZoneEntryIsSkippedAndTheRestKept) {
  package.Write("data/config/map/11.xml", R"(<map><logic_width>3</logic_width><logic_height>2</logic_height>
    <zones><row y="0">1*4</row><row y="5">1</row><rect x="0" y="1" w="1" zone="1"/><rect x="0" y="1" w="1" h="1"
    zone="99"/><row y="1">2 2 2</row></zones></map>)");
  ASSERT_TRUE(map->load("config/map/11.xml"));
  // The first row asks for four tiles on a map three wide and is skipped as a whole, not cut to
  // fit.
  EXPECT_EQ(map->getZoneInfo(0, 0), 0);
  EXPECT_EQ(map->getZoneInfo(1, 1), ZONE_TYPE_SAFE);
  // The row that is too long, the row at y = 5, the rectangle without a height and the one with
  // zone 99.
  EXPECT_EQ(log.Count("[GameMap] faulty zone entry skipped"), 4);
}

TEST_F(GameMapTest, TheSceneConvertsAroundTheCentreAtTheScale) {
  const Size view = scene.GetViewRect().size();
  const Vec2 middle(view.width / 2, view.height / 2);
  map->setViewCenterPoint(1000, 500);
  EXPECT_EQ(scene.screenToWorld(middle), Vec2(1000, 500));
  EXPECT_EQ(scene.worldToScreen({1000, 500}), middle);
  // At scale 1 a screen offset is the same in the world: (100, -40) leads to (1100, 460).
  EXPECT_EQ(scene.screenToWorld(middle + Vec2(100, -40)), Vec2(1100, 460));

  map->setCameraScale(2);
  EXPECT_EQ(map->getViewCenterPoint(), Vec2(1000, 500));
  // The view rectangle is in scaled units, so the centre (1000, 500) stands at (2000, 1000) in it.
  EXPECT_EQ(scene.GetViewRect(), Rect(Vec2(2000, 1000) - middle, view));
  EXPECT_EQ(scene.screenToWorld(middle), Vec2(1000, 500));
  // At scale 2 the screen offset is halved: (100, -40) becomes (50, -20), which gives (1050, 480).
  EXPECT_EQ(scene.screenToWorld(middle + Vec2(100, -40)), Vec2(1050, 480));
  EXPECT_EQ(scene.worldToScreen({1050, 480}), middle + Vec2(100, -40));

  map->setCameraScale(0);
  map->setViewCenterPoint(std::nan(""), 1);
  // A scale of zero and a centre that is not a number are both ignored, and the last good values
  // stay.
  EXPECT_EQ(map->getCameraScale(), 2);
  EXPECT_EQ(map->getViewCenterPoint(), Vec2(1000, 500));

  const std::unique_ptr<GameMap> next = GameMap::create(scene);  // A new map starts at scale 1.
  EXPECT_EQ(scene.getCameraScale(), 1);
  EXPECT_EQ(next->getCameraScale(), 1);
  EXPECT_EQ(next->getViewCenterPoint(), Vec2(1000, 500));  // Over the same world point, until told otherwise.
  EXPECT_EQ(scene.screenToWorld(middle), Vec2(1000, 500));
}

TEST_F(GameMapTest, ShowsThePicturesAroundTheViewAsTheyArrive) {
  package.Write("data/config/map/12.xml",
                "<map><res_id>77</res_id><logic_width>64</logic_width><logic_height>64</logic_height></map>");
  ASSERT_TRUE(map->load("config/map/12.xml"));  // 4096 × 2048 pixels: 8 × 4 pictures.
  const std::string picture = test::PackagedFile("res/xui/login/login_bg.jpg");
  std::filesystem::create_directories(package.path() + "res/scene/77/front");
  for (const char* name : {"pic0_3.jpg", "pic1_3.jpg", "pic0_2.jpg"}) {
    std::filesystem::copy_file(picture, package.path() + "res/scene/77/front/" + name);
  }
  map->setViewCenterPoint(100, 100);  // The bottom-left corner: row 3 is the lowest.
  // Pictures arrive while the host runs, so it needs some time before they are counted.
  host.RunFor(0.2);
  const auto& pictures = dynamic_cast<const TileGameMap&>(*map).GetPictures();
  // Three files exist near this corner; a picture without a file is not counted as shown.
  EXPECT_EQ(pictures.CountShown(), 3);

  map->setViewCenterPoint(3900, 1900);  // Far off: they go.
  host.RunFor(0.2);
  EXPECT_EQ(pictures.CountShown(), 0);

  map->setViewCenterPoint(1e300, -1e300);  // Off every map: nothing to show, and no tile number overflows.
  host.RunFor(0.1);
  map->setViewCenterPoint(100, 100);
  // So small a scale makes the view span an immense stretch of the world, yet no more than the
  // three existing pictures may come of it.
  map->setCameraScale(1e-300);  // The whole world in one point.
  host.RunFor(0.1);
  EXPECT_LE(pictures.CountShown(), 3);
}

TEST_F(GameMapTest, AFileThatPaintsTheMapOverAndOverIsCutOff) {
  // Each rectangle paints the whole map; past a bound that grows with the map, the rest are skipped.
  std::string text = "<map><logic_width>2</logic_width><logic_height>2</logic_height><zones>";
  for (int i = 0; i < 1000; ++i) text += fmt::format(R"(<rect x="0" y="0" w="9" h="9" zone="{}"/>)", i % 2);
  package.Write("data/config/map/13.xml", text + R"(<row y="0">2</row></zones></map>)");
  ASSERT_TRUE(map->load("config/map/13.xml"));
  // The row at the end of the file would make this tile zone 2. That it is still blocked shows
  // that the row came after the cut.
  EXPECT_EQ(map->getZoneInfo(0, 0), ZONE_TYPE_BLOCK);
  EXPECT_EQ(map->getZoneInfo(1, 1), ZONE_TYPE_BLOCK);
  EXPECT_EQ(log.Count("[GameMap] the map file paints too many tiles; the rest is skipped"), 1);

  // Entries that paint nothing still cost memory while the file is read.
  text = R"(<map><logic_width>2</logic_width><logic_height>2</logic_height><zones><row y="0">1</row>)";
  // Rectangles without width or height never reach the bound on painted tiles, so a separate bound
  // on the number of entries has to stop them.
  for (int i = 0; i < (1 << 16); ++i) text += R"(<rect x="0" y="0" w="0" h="0" zone="0"/>)";
  package.Write("data/config/map/14.xml", text + R"(<row y="1">1</row></zones></map>)");
  ASSERT_TRUE(map->load("config/map/14.xml"));
  EXPECT_EQ(map->getZoneInfo(0, 0), ZONE_TYPE_BLOCK);
  // The first row was read and the last, beyond the bound, was not, so tile (0, 1) keeps its
  // default.
  EXPECT_EQ(map->getZoneInfo(0, 1), ZONE_TYPE_NORMAL);
  EXPECT_EQ(log.Count("[GameMap] the map file has too many zone entries; the rest is skipped"), 1);
}

}  // namespace
}  // namespace ostrel
