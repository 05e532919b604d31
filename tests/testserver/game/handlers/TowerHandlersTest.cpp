// The monster tower, served in the process with the packaged table: floors won by killing their monsters and
// lost by a death, their first-clear and repeat rewards, the priced reset and sweep, and their renewal at the
// server's new day.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/ControlCall.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/TowerHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The packaged table: every floor's first clear gives 强化石 (1073; floor n: n of them), a repeat 精炼石 (1074); a reset
// costs 100 ingots, a sweep 50 bound ingots.
constexpr int FIRST_CLEAR_ITEM = 1073, REPEAT_ITEM = 1074;

class TowerHandlersTest : public VillageFixture {
 protected:
  TowerHandlersTest() {
    AddTowerHandlers(game, control, std::make_shared<TowerClimbs>(game.world), scenes);
    AddAnn();
    role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20);
    line->Take();
  }

  Json State() { return test::RunControl(control, "game/tower/state", Json::Object({{"role", "ann"}})); }
  std::vector<uint16_t> Option(TowerOption op) {
    line->Send(CSGetTowerOption{.opType = op});
    return line->Take();
  }
  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  int MonstersOfScene() {
    int count = 0;
    for (const SceneObject& object : scenes->FindScene(role->scene_id)->Objects())
      count += object.entity_type == EntityType::Monster ? 1 : 0;
    return count;
  }
  // Fights the next floor to its end by killing its three monsters.
  SCTowerFightWin WinFloor() {
    Option(TowerOption::ContinueTower);
    EXPECT_EQ(Slay(3), 3);
    line->Take();
    return line->Last<SCTowerFightWin>();
  }
};

TEST_F(TowerHandlersTest, AFloorIsWonByKillingItsMonstersWithItsFirstClearRewardAndLostByADeath) {
  EXPECT_THAT(Option(TowerOption::EnterTower), Not(Contains(SCTowerFightWin::MSG_TYPE)));
  EXPECT_EQ(MonstersOfScene(), 3);
  EXPECT_TRUE(State()["fighting"].AsBool());
  EXPECT_THAT(Option(TowerOption::EnterTower), ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // One at a time.
  EXPECT_EQ(Slay(2), 2);
  EXPECT_THAT(line->Take(), Not(Contains(SCTowerFightWin::MSG_TYPE)));
  EXPECT_EQ(Held(FIRST_CLEAR_ITEM), 0);
  EXPECT_EQ(Slay(1), 1);
  line->Take();
  const auto won = line->Last<SCTowerFightWin>();
  EXPECT_EQ(won.currTowerFloor, 1);
  EXPECT_EQ(won.isWin, 1);
  EXPECT_EQ(won.isFirstWin, 1);
  EXPECT_EQ(line->Last<SCTowerInfo>().currTowerFloor, 1);
  EXPECT_EQ(line->Last<SCTowerInfo>().maxTowerFloor, 1);
  EXPECT_EQ(Held(FIRST_CLEAR_ITEM), 1);
  EXPECT_EQ(WinFloor().currTowerFloor, 2);
  EXPECT_EQ(Held(FIRST_CLEAR_ITEM), 1 + 2);

  Option(TowerOption::ContinueTower);
  game.role_killed.Emit(role->id, "守卫");
  line->Take();
  EXPECT_EQ(line->Last<SCTowerFightWin>().currTowerFloor, 3);
  EXPECT_EQ(line->Last<SCTowerFightWin>().isWin, 0);
  EXPECT_EQ(MonstersOfScene(), 0);  // The floor's monsters go with the fight.
  EXPECT_EQ(State()["current"].AsInt(), 2);
  EXPECT_EQ(Held(FIRST_CLEAR_ITEM), 3);

  // Stopping ends a fight under way, which then wins nothing.
  Option(TowerOption::ContinueTower);
  Option(TowerOption::CancelTower);
  EXPECT_EQ(MonstersOfScene(), 0);
  EXPECT_FALSE(State()["fighting"].AsBool());
}

// A floor's monster felled by another role is gone from the floor all the same: the climber's kills of the
// rest win it.
TEST_F(TowerHandlersTest, AFloorMonsterKilledByAnotherRoleStillLetsTheClimberWinTheFloor) {
  Option(TowerOption::EnterTower);
  ASSERT_EQ(State()["monsters"].Size(), 3u);
  Role* bob = game.world.AddRole(*game.world.AccountId("bob"), {.name = "bob", .prof = 1});
  ASSERT_TRUE(game.world.SetPlace(*bob, VILLAGE, VILLAGE_START.x + 1, VILLAGE_START.y));
  ASSERT_TRUE(scenes->Fight().Strike(*bob, State()["monsters"].At(0).AsInt64(), DEADLY_BLOW, FAR_REACH));
  EXPECT_EQ(State()["monsters"].Size(), 2u);
  EXPECT_EQ(Slay(2), 2);
  line->Take();
  EXPECT_EQ(line->Last<SCTowerFightWin>().isWin, 1);
  EXPECT_FALSE(State()["fighting"].AsBool());
  EXPECT_EQ(State()["current"].AsInt(), 1);
}

// The client strikes nothing from a safe tile: a floor is not called up round a role that stands on one,
// neither at the start nor at the question to go on, and the climb stays where it was.
TEST_F(TowerHandlersTest, AFloorIsNotCalledUpRoundARoleOnASafeTile) {
  constexpr Tile SAFE{60, 50};  // A new role's place, on the last row of the village's safe area.
  ASSERT_TRUE(scenes->FindScene(VILLAGE)->Map().IsSafe(SAFE));
  for (const TowerOption op : {TowerOption::EnterTower, TowerOption::ContinueTower}) {
    ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, SAFE));
    line->Take();
    EXPECT_THAT(Option(op), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
    EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "安全区内无法挑战");
    EXPECT_EQ(MonstersOfScene(), 0);
    EXPECT_FALSE(State()["fighting"].AsBool());
    // A step off the safe tiles, and the floor is fought.
    ASSERT_TRUE(scenes->Teleport(*role, VILLAGE, {SAFE.x, SAFE.y + 1}));
    line->Take();
    EXPECT_EQ(WinFloor().isWin, 1);
  }
  EXPECT_EQ(State()["current"].AsInt(), 2);
}

// A floor fight begun in a request that the store then undoes is undone with it, its monsters gone.
TEST_F(TowerHandlersTest, AFightBegunInARequestTheStoreUndoesIsUndoneWithItsMonsters) {
  EXPECT_FALSE(game.Serve(line->Session(), "a fight and a refused write", [&] {
    Option(TowerOption::EnterTower);
    game.world.Store().FailWrite(1);
    EXPECT_FALSE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1}}));
    game.world.Store().FailWrite(0);
  }));
  EXPECT_FALSE(State()["fighting"].AsBool());
  EXPECT_EQ(MonstersOfScene(), 0);
  Option(TowerOption::EnterTower);
  EXPECT_EQ(MonstersOfScene(), 3);
}

TEST_F(TowerHandlersTest, TheResetAndTheSweepTakeTheirPricesAndTheRepeatRewardsComeByTheTable) {
  WinFloor();
  WinFloor();
  // No money: both refused with the not-enough message, nothing changed.
  EXPECT_THAT(Option(TowerOption::ResetTower), ElementsAre(SCSendNotEnough::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 3);  // Ingots.
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 100);
  EXPECT_EQ(State()["current"].AsInt(), 2);
  EXPECT_EQ(State()["resets_left"].AsInt(), 3);

  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 130}, {OBJ_ATTR::ACTOR_BIND_GOLD, 70}}));
  Option(TowerOption::ResetTower);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 30);
  EXPECT_EQ(line->Last<SCTowerInfo>().currTowerFloor, 0);
  EXPECT_EQ(line->Last<SCTowerInfo>().leaveRefreshTimes, 2);
  const auto again = WinFloor();  // At or below the best floor: the repeat reward.
  EXPECT_EQ(again.isWin, 1);
  EXPECT_EQ(again.isFirstWin, 0);
  EXPECT_EQ(Held(REPEAT_ITEM), 1);
  EXPECT_EQ(Held(FIRST_CLEAR_ITEM), 3);

  // The sweep to the best floor gives the repeat rewards of the floors it passes: floor 2's.
  EXPECT_EQ(line->Last<SCTowerInfo>().leaveTimes, 1);
  Option(TowerOption::QuickPassTower);
  EXPECT_EQ(line->Last<SCTowerInfo>().currTowerFloor, 2);
  EXPECT_EQ(line->Last<SCTowerInfo>().leaveTimes, 0);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 20);
  EXPECT_EQ(Held(REPEAT_ITEM), 2);
  Option(TowerOption::ResetTower);
  EXPECT_THAT(Option(TowerOption::QuickPassTower), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_TRUE(log.Contains("no sweeps left today"));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 20);
  EXPECT_EQ(Held(REPEAT_ITEM), 2);
}

// After a reset the floors up to the best one, the best one too, pay their repeat rewards; only a floor above
// the best pays its first clear.
TEST_F(TowerHandlersTest, AfterAResetOnlyAFloorAboveTheBestPaysItsFirstClear) {
  WinFloor();
  WinFloor();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100}}));
  Option(TowerOption::ResetTower);
  ASSERT_EQ(line->Last<SCTowerInfo>().currTowerFloor, 0);
  struct Row {
    int floor;
    bool first;
    int64_t first_clear_items, repeat_items;  // Held after the floor.
  };
  const Row rows[] = {{1, false, 3, 1}, {2, false, 3, 2}, {3, true, 3 + 3, 2}};
  for (const Row& row : rows) {
    const SCTowerFightWin won = WinFloor();
    EXPECT_EQ(won.currTowerFloor, row.floor);
    EXPECT_EQ(won.isWin, 1) << row.floor;
    EXPECT_EQ(won.isFirstWin, row.first ? 1 : 0) << row.floor;
    EXPECT_EQ(Held(FIRST_CLEAR_ITEM), row.first_clear_items) << row.floor;
    EXPECT_EQ(Held(REPEAT_ITEM), row.repeat_items) << row.floor;
  }
}

TEST_F(TowerHandlersTest, TheResetsAndTheSweepComeBackAtTheServersMidnight) {
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight + 86400;
  ASSERT_TRUE(game.world.SetNow(midnight - 30 * 60));  // 23:30 of the server's zone.
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 1000}, {OBJ_ATTR::ACTOR_BIND_GOLD, 1000}}));
  WinFloor();
  Option(TowerOption::ResetTower);
  WinFloor();
  Option(TowerOption::ResetTower);
  Option(TowerOption::QuickPassTower);
  EXPECT_EQ(State()["resets_left"].AsInt(), 1);
  EXPECT_EQ(State()["sweeps_left"].AsInt(), 0);
  ASSERT_TRUE(game.world.SetNow(midnight - 60));  // Still the same day.
  EXPECT_EQ(State()["resets_left"].AsInt(), 1);

  ASSERT_TRUE(game.world.SetNow(midnight + 30 * 60));  // 00:30 of the next day.
  line->Send(CSGetTowerInfo{});
  line->Take();
  EXPECT_EQ(line->Last<SCTowerInfo>().leaveRefreshTimes, 3);
  EXPECT_EQ(line->Last<SCTowerInfo>().leaveTimes, 1);
  EXPECT_EQ(line->Last<SCTowerInfo>().currTowerFloor, 1);  // The climb itself stays.
  EXPECT_EQ(line->Last<SCTowerInfo>().maxTowerFloor, 1);
}

}  // namespace
}  // namespace ostrel::testserver
