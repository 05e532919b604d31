// The events that count boss kills or hand in boss drops can be finished in the shipped world: every boss of
// the open-server hunt stands somewhere (a scene's monsters or the world boss) under a name of the monster
// table, and every item that the revelry's boss-collect rows need falls where a boss of a scene dies.

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "engine/base/PackageRoots.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr int MONSTER_TYPE_BOSS = 2;

class BossDropsTest : public testing::Test {
 protected:
  BossDropsTest() {
    EXPECT_TRUE(world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    for (const auto& [scene_id, scene] : world.Config()["scenes"].Members()) {
      for (const Json& row : scene["monsters"].Items()) {
        standing.insert(row["monster_id"].AsInt());
        if (row["monster_type"].AsInt() == MONSTER_TYPE_BOSS) boss_drops.insert(row["drop_item_id"].AsInt());
      }
    }
    standing.insert(world.Config()["world_boss"]["boss"]["monster_id"].AsInt());
  }

  World world;
  std::set<int> standing;    // The monsters of the world's scenes, and the world boss.
  std::set<int> boss_drops;  // What the bosses of the scenes drop.
};

TEST_F(BossDropsTest, EveryBossOfTheHuntStandsInTheWorldUnderItsName) {
  const Json monsters = world.Table("server/config/monster/StdMonster.json");
  int checked = 0;
  for (const Json& group :
       world.Table("server/config/activity/OpenServerConfig.json")["HuntBoss"]["HuntBossId"].Items()) {
    for (const Json& boss : group.Items()) {
      const int id = boss["bossID"].AsInt();
      EXPECT_TRUE(standing.contains(id)) << id;
      EXPECT_FALSE(monsters[std::to_string(id)]["name"].AsString().empty()) << id;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 8);
}

TEST_F(BossDropsTest, EveryItemTheBossCollectNeedsFallsWhereABossDies) {
  std::set<int> needed;
  for (const Json& row : world.Table("server/config/activity/SeverRevelryActConfig.json")["bossJizi"].Items())
    for (const Json& need : row["needItems"].Items()) needed.insert(need["id"].AsInt());
  ASSERT_EQ(needed, (std::set<int>{2167, 2168, 2169, 2170, 2171, 2172}));
  for (const int id : needed) EXPECT_TRUE(boss_drops.contains(id)) << id;
}

}  // namespace
}  // namespace ostrel::testserver
