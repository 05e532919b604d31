/*
 * Drops an item or a pile of coins into scene 1 and moves the rules' clock by hand through Tick,
 * checking that each drop lies for DROP_LIFETIME_MS and is then gone. Time passes only by the
 * numbers given to Tick, so a drop's age counts from the latest turn before it fell. What still
 * lies there is read back from the scene's own objects.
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

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view WORLD = R"({"scene_rules": {"view_x": 5, "view_y": 5}})";
constexpr int VILLAGE = 1;
constexpr Tile HOME{70, 172};
constexpr int64_t LIFETIME = SceneRules::DROP_LIFETIME_MS;

// Each test runs for an item's drop and for coins' drop, which the scene shows alike.
class DropLifetimeTest : public testing::TestWithParam<bool> {
 protected:
  DropLifetimeTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  }

  int64_t Drop() {
    const bool is_coins = GetParam();
    const std::optional<int64_t> obj_id = rules.Spawn(VILLAGE, {.entity_type = EntityType::FallItem,
                                                                .name = is_coins ? "金币" : "金创药",
                                                                .tile = HOME,
                                                                .hp = 0,
                                                                .drop_item_id = is_coins ? 0 : 1,
                                                                .drop_coins = is_coins ? 300 : 0});
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed spawn is recorded
    // here and answered with 0.
    EXPECT_TRUE(obj_id);
    return obj_id.value_or(0);
  }

  std::vector<int64_t> Drops() {
    std::vector<int64_t> found;
    for (const SceneObject& object : rules.FindScene(VILLAGE)->Objects())
      if (object.entity_type == EntityType::FallItem) found.push_back(object.obj_id);
    return found;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  // Declared after game, which it is built on, so it is destroyed first.
  SceneRules rules{game};
};

TEST_P(DropLifetimeTest, ADropVanishesWhenItsLifetimeIsOverEachByItsOwnTime) {
  rules.Tick(1000);
  const int64_t first = Drop();
  rules.Tick(1000 + LIFETIME / 2);
  const int64_t second = Drop();
  // One millisecond short of the first drop's end, both still lie there.
  rules.Tick(1000 + LIFETIME - 1);
  EXPECT_THAT(Drops(), ElementsAre(first, second));
  rules.Tick(1000 + LIFETIME);
  EXPECT_THAT(Drops(), ElementsAre(second));
  // The second drop fell at the turn of 1000 + LIFETIME / 2, so its end is half a lifetime after
  // the first one's.
  rules.Tick(1000 + LIFETIME / 2 + LIFETIME);
  EXPECT_THAT(Drops(), IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// A drop picked up (taken away alive) before its time leaves nothing to take away; one that fell before
// the game's first turn lies its whole lifetime from that turn.
TEST_P(DropLifetimeTest, APickedDropAndOneBeforeTheFirstTurn) {
  const int64_t early = Drop();
  rules.Tick(5000);
  const int64_t picked = Drop();
  ASSERT_TRUE(rules.Despawn(picked, /*dies=*/false));
  rules.Tick(5000 + LIFETIME - 1);
  EXPECT_THAT(Drops(), ElementsAre(early));
  rules.Tick(5000 + LIFETIME);
  EXPECT_THAT(Drops(), IsEmpty());
  // The picked drop's time has run out at this turn too, and finding it gone must not be logged as
  // an error.
  EXPECT_THAT(log.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ItemAndCoins, DropLifetimeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Coins" : "Item";
                         });

}  // namespace
}  // namespace ostrel::testserver
