// The monster refreshes of the timed events, served in the process with the packaged scenes and tables: a
// wave of the New Year table's monsters while the event runs, the table's award on a kill, the wave's end
// and the next, and the event's end.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ActivityMonsterHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int SCENE = 2;  // The New Year table's scene.

class ActivityMonsterHandlersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    ASSERT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    game.event_running["new_year"] = [this] { return new_year_runs; };
    AddActivityMonsterHandlers(game, scenes);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 1, .prof = 2});
    ASSERT_NE(role, nullptr);
    ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}}));
    line.emplace(game, *role);
    line->Enter();
  }

  // The next second of the server's clock, and a turn of the game's loop in it.
  void NextSecond(int64_t seconds = 1) {
    ASSERT_TRUE(game.world.SetNow(game.world.Now() + seconds));
    game.ticked.Emit(++turn_ms);
  }
  // The monsters of the scene by monster id: how many stand.
  std::map<int, int> Standing() {
    std::map<int, int> counts;
    for (const SceneObject& object : scenes->FindScene(SCENE)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id >= 101 && object.monster_id <= 104)
        ++counts[object.monster_id];
    return counts;
  }
  int64_t FirstOf(int monster_id) {
    for (const SceneObject& object : scenes->FindScene(SCENE)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == monster_id) return object.obj_id;
    return 0;
  }
  std::map<int, int64_t> Bag() {
    std::map<int, int64_t> counts;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      counts[item.item_id] += item.num;
    return counts;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  bool new_year_runs = true;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
  int64_t turn_ms = 0;
};

TEST_F(ActivityMonsterHandlersTest, TheTablesMonstersStandWhileTheEventRunsAndAKillGivesItsAward) {
  NextSecond();
  EXPECT_THAT(Standing(), ElementsAre(Pair(101, 5), Pair(102, 5), Pair(103, 5), Pair(104, 5)));

  const int64_t obj_id = FirstOf(102);
  game.monster_killed.Emit(role->id, 102, obj_id);
  EXPECT_THAT(Bag(), ElementsAre(Pair(1266, 1), Pair(1791, 1), Pair(1831, 1), Pair(1863, 1)));
  // The same monster told twice gives once.
  game.monster_killed.Emit(role->id, 102, obj_id);
  EXPECT_EQ(Bag()[1791], 1);
  // A monster of another kind gives nothing of the table's.
  game.monster_killed.Emit(role->id, 104, 999999);
  EXPECT_EQ(Bag()[1791], 1);
}

TEST_F(ActivityMonsterHandlersTest, AWaveLastsItsLivetimeAndTheEventsEndTakesItAway) {
  NextSecond();
  const int64_t first = FirstOf(101);
  NextSecond(1799);
  EXPECT_EQ(FirstOf(101), first);
  NextSecond();  // 1800 seconds on: the next wave stands instead.
  EXPECT_NE(FirstOf(101), first);
  EXPECT_EQ(Standing()[101], 5);

  new_year_runs = false;
  NextSecond();
  EXPECT_TRUE(Standing().empty());
}

TEST_F(ActivityMonsterHandlersTest, AwardsFollowTheKillersProfession) {
  // The server revelry's table gives each profession its own piece and every one the shared entries.
  game.event_running["server_revelry"] = [] { return true; };
  NextSecond();
  int64_t obj_id = 0;
  for (const SceneObject& object : scenes->FindScene(SCENE)->Objects())
    if (object.entity_type == EntityType::Monster && object.monster_id == 107) obj_id = object.obj_id;
  ASSERT_NE(obj_id, 0);
  game.monster_killed.Emit(role->id, 107, obj_id);
  const std::map<int, int64_t> bag = Bag();
  EXPECT_EQ(bag.count(3011), 1u);  // The prof 2 piece.
  EXPECT_EQ(bag.count(3001), 0u);
  EXPECT_EQ(bag.count(3021), 0u);
  EXPECT_EQ(bag.at(989), 2);
}

}  // namespace
}  // namespace ostrel::testserver
