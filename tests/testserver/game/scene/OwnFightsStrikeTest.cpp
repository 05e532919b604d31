// The monsters of the fights a role goes into strike it, served in the process with the bundled world file:
// a material dungeon's guards round its entry, the world boss beside its envoy's way in, and a tower floor's
// monsters round a role that steps onto a safe tile of the town.

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleAttributes.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/ActivitySchedule.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/TowerHandlers.h"
#include "testserver/game/handlers/WorldBossHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int TOWN = 2;              // 青石城.
constexpr Tile TOWN_SAFE{103, 111};  // Within the town's safe area.
constexpr Tile TOWN_SAFE_EDGE{103, 115};  // On its last row.
constexpr Tile TOWN_AWAY{60, 103};   // Far from it.
constexpr int STONE_FORT = 3;        // 石堡, where the world boss's envoy stands.
constexpr int WORLD_BOSS_ENVOY = 82;
constexpr int JADE_DUNGEON = 19;  // A material dungeon.
constexpr int DUNGEON_TICKET = 1071;
// How long a role stands within the monsters' reach: many of their intervals.
constexpr int64_t STANDS_MS = 23'000;
constexpr int64_t LOOK_MS = 100;

class OwnFightsStrikeTest : public testing::Test {
 protected:
  OwnFightsStrikeTest() {
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    EXPECT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + 12 * 3600));
    game.world.HoldClock();
    scenes = AddSceneHandlers(game, control);
    scenes->is_wandering = false;
    AddFubenHandlers(game, control, scenes);
    AddWorldBossHandlers(game, control, scenes);
    AddTowerHandlers(game, control, std::make_shared<TowerClimbs>(game.world), scenes);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetPlace(*role, TOWN, TOWN_SAFE.x, TOWN_SAFE.y));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
    line->Enter();
  }

  // Ann as a bare role of the level, at her full hit points.
  void MakeLevel(int level) {
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(level)}}));
    ASSERT_TRUE(RefreshAttributes(game, *role, {}, true));
    ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_HP, role->attr.Get(OBJ_ATTR::CREATURE_MAX_HP)}}));
  }
  double Hp() const { return role->attr.Get(OBJ_ATTR::CREATURE_HP); }
  // Ann stands still, striking nothing, for the play-through's time; answers whether a blow took any of her
  // hit points.
  bool StandsAndIsStruck() {
    const double full = Hp();
    EXPECT_GT(full, 0);
    for (int64_t waited = 0; waited < STANDS_MS; waited += LOOK_MS) {
      Turn();
      if (Hp() < full) return true;
    }
    return false;
  }
  // A turn of the game's loop, its clock on by the monsters' look.
  void Turn() {
    clock_ms += LOOK_MS;
    game.ticked.Emit(clock_ms);
  }
  int64_t NpcObject(int scene_id, int npc_id) {
    for (const SceneObject& object : scenes->FindScene(scene_id)->Objects())
      if (object.entity_type == EntityType::Npc && object.npc_id == npc_id) return object.obj_id;
    ADD_FAILURE() << "no NPC " << npc_id;
    return 0;
  }

  test::LogCapture log;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
  int64_t clock_ms = 1000;  // The game loop's clock.
};

TEST_F(OwnFightsStrikeTest, AMaterialDungeonsGuardsStrikeTheRoleAtItsEntry) {
  MakeLevel(40);
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = DUNGEON_TICKET, .num = 1, .page = ItemStore::BAG}));
  line->Send(CSGEnterFubenReq{.fuben_id = JADE_DUNGEON});
  line->Take();
  ASSERT_EQ(role->scene_id, 140);
  EXPECT_TRUE(StandsAndIsStruck());
}

TEST_F(OwnFightsStrikeTest, TheWorldBossStrikesTheRoleWhereItsEnvoyTakesIt) {
  MakeLevel(60);
  // The start of the fight's first window in the activity calendar.
  const Json times =
      game.world.Table(ACTIVITY_TABLE)[std::to_string(DAILY_ACTIVITY_TYPE::JU_MO)]["tOpenTime"]["times"].At(
          0);
  const int64_t start = std::stoll(times.At(0).AsString()) * 3600 + std::stoll(times.At(1).AsString()) * 60;
  ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + start));
  Turn();  // The boss comes.
  ASSERT_TRUE(scenes->Teleport(*role, STONE_FORT, {81, 88}));
  line->Send(CSNpcTalkReq{.obj_id = NpcObject(STONE_FORT, WORLD_BOSS_ENVOY), .func_name = "worldboss_enter"});
  line->Take();
  ASSERT_EQ(role->scene_id, 35);
  EXPECT_TRUE(StandsAndIsStruck());
}

// A floor is called up off the safe tiles, and a role that steps onto one in its fight is struck there all
// the same. Bob, beside her on the safe tiles, is no part of her fight: its monsters leave him alone.
TEST_F(OwnFightsStrikeTest, ATowerFloorsMonstersStrikeTheRoleOnASafeTileOfTheTownAndNobodyElseThere) {
  constexpr Tile BELOW{TOWN_SAFE_EDGE.x, TOWN_SAFE_EDGE.y + 2};
  constexpr Tile BESIDE{TOWN_SAFE_EDGE.x + 1, TOWN_SAFE_EDGE.y};
  ASSERT_TRUE(scenes->FindScene(TOWN)->Map().IsSafe(TOWN_SAFE_EDGE));
  ASSERT_TRUE(scenes->FindScene(TOWN)->Map().IsSafe(BESIDE));
  ASSERT_FALSE(scenes->FindScene(TOWN)->Map().IsSafe(BELOW));
  ASSERT_TRUE(scenes->Teleport(*role, TOWN, BELOW));
  Role* bob = game.world.AddRole(*game.world.AccountId("bob"), {.name = "bob", .prof = 1});
  ASSERT_TRUE(game.world.SetPlace(*bob, TOWN, BESIDE.x, BESIDE.y));
  test::RoleLine bob_line(game, *bob, 2);
  bob_line.Enter();
  const double bob_full = bob->attr.Get(OBJ_ATTR::CREATURE_HP);
  ASSERT_GT(bob_full, 0);
  MakeLevel(40);
  line->Send(CSGetTowerOption{.opType = TowerOption::EnterTower});
  line->Take();
  ASSERT_TRUE(scenes->Teleport(*role, TOWN, TOWN_SAFE_EDGE));
  EXPECT_TRUE(StandsAndIsStruck());
  // Ann goes out of their reach; bob stays within it.
  ASSERT_TRUE(scenes->Teleport(*role, TOWN, TOWN_AWAY));
  for (int64_t waited = 0; waited < STANDS_MS; waited += LOOK_MS) Turn();
  EXPECT_EQ(bob->attr.Get(OBJ_ATTR::CREATURE_HP), bob_full);
}

}  // namespace
}  // namespace ostrel::testserver
