/*
 * Checks the map and the movement of a single scene without a server or clients. Most tests share
 * a tiny map small enough to work out by hand: SmallMap builds it, Scene answers whether a step is
 * allowed and moves the wanderers on it. Another test reads the bundled scene list and follows a
 * door from one scene to the next.
 */
#include "testserver/game/scene/Scene.h"

#include <gmock/gmock.h>

#include <set>

#include "support/LogCapture.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// Seven by five tiles, row 0 at the bottom: a wall across the middle with a gap, a blocked tile in the
// bottom-left corner and a door on the top row.
//   y=4  . . . . . . .
//   y=3  . . . . . . .
//   y=2  # # # . # # #
//   y=1  . . . . . . .
//   y=0  # . . . . . .
constexpr std::string_view MAP = R"(<map><logic_width>7</logic_width><logic_height>5</logic_height><zones>
  <row y="0">1 0*6</row> <row y="2">1*3 0 1*3</row> <rect x="4" y="3" w="3" h="2" zone="2"/>
</zones></map>)";
// The top-right corner. It lies inside the zone 2 rectangle, which covers x 4 to 6 and y 3 to 4.
constexpr Tile DOOR{6, 4};

// The fixed door and NPC come first and the extra ones after them, so a test can add bad entries
// and still find the good ones.
SceneMap SmallMap(std::vector<Door> more_doors = {}, std::vector<NpcPlace> more_npcs = {}) {
  std::vector<Door> doors{{.tile = DOOR, .to_scene_id = 2, .to_tile = {1, 1}}};
  std::vector<NpcPlace> npcs{{.npc_id = 1, .name = "村长", .tile = {3, 3}}};
  doors.insert(doors.end(), more_doors.begin(), more_doors.end());
  npcs.insert(npcs.end(), more_npcs.begin(), more_npcs.end());
  return SceneMap(7, "小村", ParseMapFile(MAP, "small").value(), std::move(doors), std::move(npcs));
}

TEST(SceneTest, TakesAStepFromTheKnownTileOntoAnOpenOne) {
  struct Case {
    const char* what;
    Tile known;
    Tile from;
    int dir;
    std::optional<Tile> to;
  };
  // Directions run clockwise from 0 for up to 7, so 8 is none. The step from (2, 1) to (3, 2)
  // passes the wall at (2, 2), which shows that corners do not block a diagonal. A role already in
  // a wall may step onto another wall tile, so it can get out, but not off the map.
  const Case cases[] = {
      {"up", {1, 0}, {1, 0}, 0, Tile{1, 1}},
      {"up and right, through no corner rule", {2, 1}, {2, 1}, 1, Tile{3, 2}},
      {"left", {3, 1}, {3, 1}, 6, Tile{2, 1}},
      {"down and left", {3, 3}, {3, 3}, 5, std::nullopt},
      {"from another tile than the server's", {1, 1}, {2, 1}, 2, std::nullopt},
      {"in no direction", {1, 1}, {1, 1}, 8, std::nullopt},
      {"onto a wall", {1, 1}, {1, 1}, 0, std::nullopt},
      {"off the map", {6, 1}, {6, 1}, 2, std::nullopt},
      {"off the bottom", {3, 0}, {3, 0}, 4, std::nullopt},
      {"out of a wall onto another", {0, 2}, {0, 2}, 2, Tile{1, 2}},
      {"out of a wall off the map", {0, 2}, {0, 2}, 6, std::nullopt},
  };
  const Scene scene(SmallMap(), 1);
  for (const Case& c : cases) EXPECT_EQ(scene.CheckStep(c.known, c.from, c.dir), c.to) << c.what;
}

TEST(SceneTest, KeepsTheDoorsAndNpcsOnItsMap) {
  // Set up before the map, as the errors are logged while the map is being built.
  test::LogCapture log;
  const SceneMap map = SmallMap({{.tile = {9, 9}, .to_scene_id = 2}, {.tile = {2, 4}, .to_scene_id = 0}},
                                {{.npc_id = 2, .name = "墙里", .tile = {0, 2}}});
  ASSERT_NE(map.DoorAt(DOOR), nullptr);
  EXPECT_EQ(map.DoorAt(DOOR)->to_scene_id, 2);
  EXPECT_EQ(map.DoorAt(DOOR)->to_tile, (Tile{1, 1}));
  EXPECT_EQ(map.DoorAt({5, 4}), nullptr);
  EXPECT_EQ(map.DoorAt({9, 9}), nullptr) << "a door off the map is left out";
  EXPECT_EQ(map.DoorAt({2, 4}), nullptr) << "so is a door to nowhere";
  ASSERT_EQ(map.Npcs().size(), 1u) << "an NPC in a wall is left out";
  EXPECT_EQ(map.Npcs()[0].name, "村长");
  // One for each entry left out: the door at (9, 9), the door to scene 0 and the NPC in the wall
  // at (0, 2).
  EXPECT_THAT(log.Errors(), testing::SizeIs(3));
  EXPECT_TRUE(map.IsSafe({5, 3}));
  EXPECT_FALSE(map.IsSafe({3, 3}));
}

TEST(SceneTest, ReadsTheDoorsOfTheSceneList) {
  World world;
  const std::optional<SceneMap> village = SceneMap::Load(world, 1);
  ASSERT_TRUE(village);
  EXPECT_EQ(village->Name(), "新手村");
  const Door* door = village->DoorAt({71, 172});
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->to_scene_id, 2);
  EXPECT_EQ(door->to_tile, (Tile{33, 43}));
  const std::optional<SceneMap> town = SceneMap::Load(world, door->to_scene_id);
  ASSERT_TRUE(town);
  // The door's far end has to be open in the other scene's map, or a role would arrive in a wall.
  EXPECT_TRUE(town->IsWalkable(door->to_tile));
  EXPECT_EQ(town->Name(), "青石城");  // As its scene file and the doors leading there name it.

  // Starts only now, so the count covers just the unknown scene.
  test::LogCapture log;
  EXPECT_FALSE(SceneMap::Load(world, 99999));
  EXPECT_THAT(log.Errors(), testing::SizeIs(1));
}

// Where every wanderer stands after each turn.
std::vector<std::vector<Tile>> Walks(uint32_t seed, int turns) {
  // The answer holds one walk per object, in the order they are added. The homes and radii in the
  // test below are read by the same index, so the two lists must be changed together.
  Scene scene(SmallMap(), seed);
  scene.Add({.obj_id = 1, .tile = {1, 1}, .wander_radius = 2});
  scene.Add({.obj_id = 2, .tile = {5, 3}, .wander_radius = 5});
  scene.Add({.obj_id = 3, .tile = {3, 4}});
  std::vector<std::vector<Tile>> walks(scene.Objects().size());
  for (int turn = 0; turn < turns; ++turn) {
    scene.Wander();
    for (size_t i = 0; i < walks.size(); ++i) walks[i].push_back(scene.Objects()[i].tile);
  }
  return walks;
}

TEST(SceneTest, WandersAStepAtATimeOnOpenTilesNearHome) {
  constexpr int TURNS = 400;
  const SceneMap map = SmallMap();
  const std::vector<std::vector<Tile>> walks = Walks(7, TURNS);
  const Tile homes[] = {{1, 1}, {5, 3}, {3, 4}};
  const int radii[] = {2, 5, 0};
  for (size_t i = 0; i < walks.size(); ++i) {
    Tile last = homes[i];
    std::set<Tile> visited;
    for (const Tile tile : walks[i]) {
      EXPECT_TRUE(map.IsWalkable(tile));
      // The second wanderer's home at (5, 3) is one step from the door and its range is 5, so it
      // could reach the door if doors were not avoided.
      EXPECT_NE(tile, DOOR);
      // At most one, not exactly one: a wanderer may stay where it is for a turn.
      EXPECT_LE(StepsApart(tile, last), 1);
      EXPECT_LE(StepsApart(tile, homes[i]), radii[i]);
      // Records the tile and makes it the start of the next step at once.
      visited.insert(last = tile);
    }
    if (radii[i] > 0) EXPECT_GT(visited.size(), 3u) << "wanderer " << i << " hardly moved";
  }
  EXPECT_THAT(walks[2], testing::Each(homes[2])) << "one without a range stands still";
  EXPECT_EQ(walks, Walks(7, TURNS)) << "the same seed walks the same ways";
  // A different seed has to give different walks, or the check above would also pass if the seed
  // were ignored.
  EXPECT_NE(walks, Walks(8, TURNS));
}

}  // namespace
}  // namespace ostrel::testserver
