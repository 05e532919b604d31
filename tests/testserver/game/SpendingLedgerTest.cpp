// The spending ledger under the game's wallet and bag: a purchase in the mall is noted as ingots spent today,
// ingots moved to the storage or set by a test are not spending, items used up are noted by their id, the
// material race counts the feathers used up (not the ingots) and only on its own days, and a restart of the
// server keeps it all.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/GameControl.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/HappyActHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/StorageHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int64_t DAY = 86400;
constexpr int MALL_ROW = 101;  // One piece for 20 ingots.
constexpr int ITEM = 6001;     // What that row sells.
constexpr int FEATHER = 6101;  // What the wings are fed: the wing theme's material.

class SpendingLedgerTest : public testing::Test {
 protected:
  SpendingLedgerTest() { Start(); }

  // The server on its store file, anew, as after a restart.
  void Start() {
    line.reset();
    game.reset();
    control = std::make_unique<ControlRegistry>();
    game = std::make_unique<Game>();
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    game->world.SetNow(now);
    game->world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddGameControl(*game, *control);
    AddShopHandlers(*game, *control);
    AddStorageHandlers(*game);
    AddHappyActHandlers(*game, *control);
    role = game->world.FindRole("ann");
    if (role == nullptr) {
      role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(
          game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 500}}));
    }
    line = std::make_unique<test::RoleLine>(*game, *role);
    line->Enter();
  }

  void Buy(int count) {
    line->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = static_cast<uint16_t>(count)});
    line->Take();
  }
  SCHappyActData Race() {
    line->Send(CSReqHappyActInfo{.actType = HappyActDataType::MaterialsAthleticsBuy});
    line->Take();
    return line->Last<SCHappyActData>();
  }
  // Feathers come into the bag and are used up, as a wing feeding does.
  void UseFeathers(Role& who, int count) {
    BagEquipmentItems items(*game);
    ASSERT_TRUE(items.Add(who.id, ItemRecord{.item_id = FEATHER, .num = count}, ItemGetType::OtherGetItem));
    ASSERT_TRUE(items.Consume(who.id, FEATHER, count));
  }
  int64_t SpentToday(int what) {
    SpendingLedger ledger(game->world);
    return ledger.Spent(role->id, what, {.first = ledger.Today(), .last = ledger.Today()});
  }
  void SetRace(int64_t end) {
    test::RunControl(*control, "game/events/happy",
                     Json::Object({{"theme", 1}, {"end_time", end - MINI_TIME_BASE}}));
  }

  test::LogCapture log;
  test::TempDir folder;
  int64_t now = NOON;
  std::unique_ptr<ControlRegistry> control;
  std::unique_ptr<Game> game;
  Role* role = nullptr;
  std::unique_ptr<test::RoleLine> line;
};

TEST_F(SpendingLedgerTest, AMallPurchaseIsNotedAndARestartKeepsItButTheMaterialRaceCountsFeathers) {
  SetRace(NOON + 3 * DAY);
  EXPECT_EQ(Race().consumeCount, 0u);
  Buy(3);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 440);
  EXPECT_EQ(SpentToday(SpendingLedger::INGOTS), 60);
  // The ingots are not the material race's: its count and ranking stay empty until feathers are used up.
  EXPECT_EQ(Race().consumeCount, 0u);
  EXPECT_THAT(Race().rankData, testing::IsEmpty());
  UseFeathers(*role, 7);
  SCHappyActData race = Race();
  EXPECT_EQ(race.consumeCount, 7u);
  ASSERT_EQ(race.rankData.size(), 1u);
  EXPECT_EQ(race.rankData[0].name, "ann");
  EXPECT_EQ(race.rankData[0].count, 7u);

  // The next day, after a restart: yesterday's spending still counts, today's adds to it.
  now = NOON + DAY;
  Start();
  EXPECT_EQ(Race().consumeCount, 7u);
  Buy(1);
  UseFeathers(*role, 3);
  EXPECT_EQ(Race().consumeCount, 10u);
  EXPECT_EQ(SpentToday(SpendingLedger::INGOTS), 20);
  SpendingLedger ledger(game->world);
  EXPECT_EQ(
      ledger.Spent(role->id, SpendingLedger::INGOTS, {.first = ledger.Today() - 1, .last = ledger.Today()}),
      80);
}

TEST_F(SpendingLedgerTest, IngotsMovedOrSetByATestAreNotSpending) {
  line->Send(CSStorageMoneyReq{.type = 1, .money_type = 3, .money_num = 100});
  line->Take();
  ASSERT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 400);
  test::RunControl(
      *control, "game/set_attrs",
      Json::Object({{"role", "ann"}, {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 10}})}}));
  ASSERT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 10);
  EXPECT_EQ(SpentToday(SpendingLedger::INGOTS), 0);
  // A refused purchase (too few ingots) notes nothing either.
  Buy(1);
  EXPECT_EQ(SpentToday(SpendingLedger::INGOTS), 0);
}

TEST_F(SpendingLedgerTest, ItemsUsedUpAreNotedByTheirId) {
  Buy(2);
  BagEquipmentItems items(*game);
  EXPECT_FALSE(items.Consume(role->id, ITEM, 3));  // Too few: nothing is taken or noted.
  EXPECT_EQ(SpentToday(ITEM), 0);
  EXPECT_TRUE(items.Consume(role->id, ITEM, 2));
  EXPECT_EQ(SpentToday(ITEM), 2);
  EXPECT_EQ(SpentToday(SpendingLedger::INGOTS), 40);
}

TEST_F(SpendingLedgerTest, ARaceSumsOnlyItsOwnDaysAndRanksTheMostFirst) {
  Role* bob = game->world.AddRole(game->world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  EXPECT_TRUE(game->world.SetAttrs(*bob, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  SpendingLedger ledger(game->world);
  const int64_t today = ledger.Today();
  Buy(1);
  UseFeathers(*role, 1);  // Before the race begins: not counted.
  now = NOON + DAY;
  game->world.SetNow(now);
  SetRace(NOON + 2 * DAY);
  Buy(2);
  UseFeathers(*role, 2);
  UseFeathers(*bob, 5);
  EXPECT_TRUE(ledger.Record(bob->id, SpendingLedger::INGOTS, 100));  // Ingots: not the race's.
  now = NOON + 3 * DAY;  // After its end: not counted.
  game->world.SetNow(now);
  Buy(5);
  UseFeathers(*role, 9);
  const SCHappyActData race = Race();
  EXPECT_EQ(race.consumeCount, 2u);
  ASSERT_EQ(race.rankData.size(), 2u);
  EXPECT_EQ(race.rankData[0].name, "bob");
  EXPECT_EQ(race.rankData[0].count, 5u);
  EXPECT_EQ(race.rankData[1].name, "ann");
  EXPECT_EQ(ledger.Spent(role->id, SpendingLedger::INGOTS, {.first = today, .last = today + 3}), 160);
}

}  // namespace
}  // namespace ostrel::testserver
