/*
 * Checks which monsters come back after Despawn, with the clock given by hand through Tick, so no
 * test has to wait. Each test sets the clock with a first Tick, spawns into the village, takes the
 * monster away, then ticks on and looks at what stands there.
 */
#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;

constexpr std::string_view WORLD = R"({"scene_rules": {"view_x": 5, "view_y": 5}})";
constexpr int VILLAGE = 1;
constexpr Tile HOME{70, 172};
constexpr Tile ELSEWHERE{71, 171};
constexpr int SCARECROW = 101;
constexpr int DOG = 103;

class RespawnTest : public testing::Test {
 protected:
  RespawnTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  }

  // Gives copies, so what a test holds stays readable when later ticks change the scene.
  std::vector<SceneObject> Monsters(int monster_id) {
    std::vector<SceneObject> found;
    for (const SceneObject& object : rules.FindScene(VILLAGE)->Objects())
      if (object.monster_id == monster_id) found.push_back(object);
    return found;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  SceneRules rules{game};
};

TEST_F(RespawnTest, AMonsterThatRespawnsStandsAtHomeAgainWithAllItsHitPointsOnceItsTimeHasCome) {
  rules.Tick(1000);
  const std::optional<int64_t> scarecrow = rules.Spawn(
      VILLAGE, {.name = "稻草人", .tile = HOME, .monster_id = SCARECROW, .hp = 60, .respawn_ms = 2000});
  ASSERT_TRUE(scarecrow);
  // A reference into the scene, so these edits reach the live monster. It must not be used once
  // Despawn has taken the object away.
  SceneObject& wounded = *rules.FindScene(VILLAGE)->Find(*scarecrow);
  wounded.hp = 5;
  wounded.tile = ELSEWHERE;  // It strayed before it died.
  ASSERT_TRUE(rules.Despawn(*scarecrow, /*dies=*/true));

  // It died at 1000 with a respawn time of 2000, so it is due at 3000: still absent a millisecond
  // earlier, back on the tick itself.
  rules.Tick(2999);
  EXPECT_THAT(Monsters(SCARECROW), IsEmpty());
  rules.Tick(3000);
  const std::vector<SceneObject> back = Monsters(SCARECROW);
  ASSERT_EQ(back.size(), 1U);
  EXPECT_NE(back[0].obj_id, *scarecrow);
  EXPECT_EQ(back[0].tile, HOME);
  EXPECT_EQ(back[0].hp, 60);
  EXPECT_EQ(back[0].respawn_ms, 2000);  // And it comes back again after its next death.
  // A long wait brings no second one while the first is alive.
  rules.Tick(10'000);
  EXPECT_EQ(Monsters(SCARECROW).size(), 1U);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(RespawnTest, AMonsterWithoutARespawnTimeOrTakenAwayAliveStaysGone) {
  rules.Tick(1000);
  const auto dog = rules.Spawn(VILLAGE, {.name = "野狗", .tile = HOME, .monster_id = DOG, .hp = 120});
  const auto removed = rules.Spawn(
      VILLAGE, {.name = "稻草人", .tile = ELSEWHERE, .monster_id = SCARECROW, .hp = 60, .respawn_ms = 500});
  ASSERT_TRUE(dog && removed);
  ASSERT_TRUE(rules.Despawn(*dog, /*dies=*/true));
  ASSERT_TRUE(rules.Despawn(*removed, /*dies=*/false));
  // The scarecrow would have been due at 1500 had it died, so this is far past its time.
  rules.Tick(60'000);
  EXPECT_THAT(Monsters(DOG), IsEmpty());
  EXPECT_THAT(Monsters(SCARECROW), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
