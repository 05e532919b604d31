// The celebration served in the process with the packaged table: the race block carries the ingots the
// role really spent since the celebration began and the world's spenders, and a spending target is given
// once, only when reached; the shop deals a stock that sells up to its limits and is dealt anew at its
// refresh time or for ingots; today's online time counts the visits, and its steps are given once reached;
// the wheel's spins are earned by the ingots paid while it runs.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/CelebrateHandlers.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int64_t DAY = 86400;
constexpr int MALL_ROW = 101;  // One piece for 20 ingots.

class CelebrateHandlersTest : public testing::Test {
 protected:
  CelebrateHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddShopHandlers(game, control);
    AddCelebrateHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40}, {OBJ_ATTR::ACTOR_GOLD, 10'000}}));
    line.emplace(game, *role);
    line->Enter();
    test::RunControl(control, "game/events/celebrate",
                     Json::Object({{"end_time", NOON + 3 * DAY - MINI_TIME_BASE},
                                   {"flags", Json::Array({1, 1, 1, 1, 1, 1})}}));
  }

  ConsumeRanking<QingdianSpender> Race() {
    line->Take();
    line->Send(CSQingdianActInfo{.actType = QingdianActType::ConsumeRankType});
    line->Take();
    return line->Last<SCQingdianActInfo>().ranking.value_or(ConsumeRanking<QingdianSpender>{});
  }
  void Claim(int index) {
    line->Send(
        CSReqQingdianAct{.actType = QingdianActType::ConsumeRankType, .index = static_cast<uint8_t>(index)});
  }
  template <class Block>
  Block Ask(int type, std::optional<Block> SCQingdianActInfo::*block) {
    line->Take();
    line->Send(CSQingdianActInfo{.actType = static_cast<uint8_t>(type)});
    line->Take();
    return (line->Last<SCQingdianActInfo>().*block).value_or(Block{});
  }
  void Operate(int type, int index, int isflush = 0) {
    line->Send(CSReqQingdianAct{.actType = static_cast<uint8_t>(type),
                                .index = static_cast<uint8_t>(index),
                                .isflush = static_cast<uint8_t>(isflush)});
  }
  void Buy(int count) {
    line->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = static_cast<uint16_t>(count)});
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(CelebrateHandlersTest, TheRaceCarriesTheIngotsSpentAndTheWorldsSpenders) {
  const ConsumeRanking<QingdianSpender> before = Race();
  EXPECT_EQ(before.myPoint, 0u);
  EXPECT_THAT(before.flag_list, ElementsAre(0, 0, 0));
  EXPECT_TRUE(before.rank_list.empty());

  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  EXPECT_TRUE(SpendingLedger(game.world).Record(bob->id, SpendingLedger::INGOTS, 9000));
  Buy(250);
  const ConsumeRanking<QingdianSpender> after = Race();
  EXPECT_EQ(after.myPoint, 5000u);
  EXPECT_EQ(after.myIndex, 2);
  ASSERT_EQ(after.rank_list.size(), 2u);
  EXPECT_EQ(after.rank_list[0].name, "bob");
  EXPECT_EQ(after.rank_list[0].point, 9000u);
  EXPECT_EQ(after.rank_list[1].name, "ann");
}

TEST_F(CelebrateHandlersTest, ATargetIsGivenOnceAndOnlyWhenReached) {
  Buy(200);  // 4000 ingots: the first target asks for 5000.
  line->Take();
  Claim(1);  // The client offers it anyway: the refusal is told.
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, event_texts::NOT_REACHED);
  EXPECT_THAT(Race().flag_list, ElementsAre(0, 0, 0));
  Buy(50);
  Claim(1);
  EXPECT_THAT(Race().flag_list, ElementsAre(1, 0, 0));
  const double gold = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  Claim(1);
  Claim(2);  // 10000 asked.
  Claim(9);  // No such target.
  EXPECT_THAT(Race().flag_list, ElementsAre(1, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), gold);
}

TEST_F(CelebrateHandlersTest, TheShopSellsUpToItsLimitsAndIsDealtAnewAtItsTimeOrForIngots) {
  const LimitShopList stock = Ask(QingdianActType::LimitShopType, &SCQingdianActInfo::shop);
  ASSERT_EQ(stock.data_list.size(), 4u);
  EXPECT_EQ(stock.fresh_time, NOON - MINI_TIME_BASE + 3600);
  const Json row = [&] {
    for (const Json& offer :
         game.world.Table("server/config/activity/QingdianActConfig.json")["limintTimeShop"]["list"]
             .Items()) {
      if (offer["index"].AsInt() == stock.data_list[0].index) return offer;
    }
    return Json();
  }();
  Operate(QingdianActType::LimitShopType, 1);
  EXPECT_EQ(Ask(QingdianActType::LimitShopType, &SCQingdianActInfo::shop).data_list[0].count, 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 10'000 - row["price"].AsDouble());
  for (int more = 0; more < 10; ++more) Operate(QingdianActType::LimitShopType, 1);
  EXPECT_EQ(Ask(QingdianActType::LimitShopType, &SCQingdianActInfo::shop).data_list[0].count,
            row["limitCount"].AsInt());

  // A paid refresh deals anew for 100 ingots; the refresh time deals anew for nothing.
  const double gold = role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  Operate(QingdianActType::LimitShopType, 0, 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), gold - 100);
  EXPECT_EQ(Ask(QingdianActType::LimitShopType, &SCQingdianActInfo::shop).data_list[0].count, 0);
  Operate(QingdianActType::LimitShopType, 1);
  game.world.SetNow(NOON + 7200);
  const LimitShopList fresh = Ask(QingdianActType::LimitShopType, &SCQingdianActInfo::shop);
  EXPECT_EQ(fresh.fresh_time, NOON + 7200 - MINI_TIME_BASE + 3600);
  EXPECT_EQ(fresh.data_list[0].count, 0);
}

TEST_F(CelebrateHandlersTest, TodaysOnlineTimeCountsTheVisitsAndItsStepsAreGivenOnceReached) {
  game.world.SetNow(NOON + 1800);
  EXPECT_EQ(Ask(QingdianActType::OnlineAwardType, &SCQingdianActInfo::online).onlineTime, 1800u);
  Operate(QingdianActType::OnlineAwardType, 2);  // 3600 asked.
  Operate(QingdianActType::OnlineAwardType, 1);
  Operate(QingdianActType::OnlineAwardType, 1);
  EXPECT_THAT(Ask(QingdianActType::OnlineAwardType, &SCQingdianActInfo::online).flag_list,
              ElementsAre(1, 0, 0));
  // Away for an hour, back for ten minutes: 2400 seconds today.
  game.leaving.Emit(&line->Session());
  game.world.SetNow(NOON + 5400);
  line->Enter();
  game.world.SetNow(NOON + 6000);
  EXPECT_EQ(Ask(QingdianActType::OnlineAwardType, &SCQingdianActInfo::online).onlineTime, 2400u);
  // The next day starts from its midnight, with no step taken.
  game.world.SetNow(NOON + DAY);
  const OnlineRewardList tomorrow = Ask(QingdianActType::OnlineAwardType, &SCQingdianActInfo::online);
  EXPECT_EQ(tomorrow.onlineTime, 12u * 3600);
  EXPECT_THAT(tomorrow.flag_list, ElementsAre(0, 0, 0));
}

TEST_F(CelebrateHandlersTest, PaymentsWhileItRunsEarnASpinPerOnceYbAndASpinUsesOne) {
  const auto spins = [&] { return Ask(QingdianActType::TurnTableType, &SCQingdianActInfo::spins_left); };
  game.payment_credited.Emit(role->id, 4000);  // A spin takes 5000.
  EXPECT_EQ(spins(), 0u);
  game.payment_credited.Emit(role->id, 6000);  // 10000 paid in all.
  EXPECT_EQ(spins(), 2u);
  Operate(QingdianActType::TurnTableType, 2);  // Ten spins: too few, and the tip says how they are earned.
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content,
            "抽奖次数不足：活动期间每充值5000元宝获得一次转盘机会，活动开始前的充值不计");
  EXPECT_EQ(spins(), 2u);
  Operate(QingdianActType::TurnTableType, 1);
  EXPECT_EQ(spins(), 1u);
  // Paid while it is off: no spin.
  test::RunControl(control, "game/events/celebrate",
                   Json::Object({{"end_time", 0}, {"flags", Json::Array({1, 1, 1, 1, 1, 1})}}));
  game.payment_credited.Emit(role->id, 5000);
  test::RunControl(control, "game/events/celebrate",
                   Json::Object({{"end_time", NOON + 3 * DAY - MINI_TIME_BASE},
                                 {"flags", Json::Array({1, 1, 1, 1, 1, 1})}}));
  EXPECT_EQ(spins(), 1u);
}

TEST_F(CelebrateHandlersTest, AVisitIsKeptEachMinuteWhileTheRoleIsInTheWorld) {
  const auto kept = [&] {
    return test::RunControl(control, "game/events/celebrate_role",
                            Json::Object({{"role", "ann"}}))["online_seconds"]
        .AsInt64();
  };
  game.world.SetNow(NOON + 59);
  game.ticked.Emit(0);
  EXPECT_EQ(kept(), 0);  // Under a minute: nothing to keep yet.
  game.world.SetNow(NOON + 1830);
  game.ticked.Emit(0);
  EXPECT_EQ(kept(), 1830);
}

TEST_F(CelebrateHandlersTest, TheFirstPlacesAreGivenAtItsEnd) {
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  SpendingLedger ledger(game.world);
  ASSERT_TRUE(ledger.Record(role->id, SpendingLedger::INGOTS, 25000));  // The second place's 20000.
  ASSERT_TRUE(ledger.Record(bob->id, SpendingLedger::INGOTS, 40000));   // The first's 30000.
  game.world.SetNow(NOON + 3 * DAY + 1);
  game.ticked.Emit(0);
  EXPECT_EQ(BagEquipmentItems(game).Count(role->id, 1318), 2);
  test::RoleLine bobs_line(game, *bob, 2);
  bobs_line.Enter();
  EXPECT_EQ(BagEquipmentItems(game).Count(bob->id, 1318), 3);
}

// The wheel's eight positions give their prizes, each a kind of the world's catalogue: the list the wheel
// page draws from the same table.
TEST_F(CelebrateHandlersTest, EachWheelPositionGivesItsPrize) {
  struct Prize {
    int item_id;
    int64_t count;
  };
  constexpr Prize PRIZES[] = {{976, 10}, {1238, 1}, {1227, 5}, {1970, 1},
                              {974, 1},  {1327, 1}, {1851, 1}, {1266, 1}};
  game.payment_credited.Emit(role->id, 5000 * std::ssize(PRIZES));
  test::RunControl(control, "game/events/celebrate_role",
                   Json::Object({{"role", "ann"}, {"scripted", Json::Array({1, 2, 3, 4, 5, 6, 7, 8})}}));
  for (size_t position = 0; position < std::size(PRIZES); ++position) {
    const Prize& prize = PRIZES[position];
    line->Take();
    const int64_t before = BagEquipmentItems(game).Count(role->id, prize.item_id);
    Operate(QingdianActType::TurnTableType, 1);
    line->Take();
    EXPECT_EQ(line->Last<SCTurnTableAct>().index, static_cast<int32_t>(position + 1));
    EXPECT_EQ(BagEquipmentItems(game).Count(role->id, prize.item_id) - before, prize.count)
        << "position " << position + 1;
  }
}

// Each claim, draw and purchase of the celebration against its table's row: what a first request gives and
// takes, and a second that is refused and changes nothing.
struct CelebrateCase {
  const char* name;
  int64_t paid = 0;    // A recharge first.
  int64_t spent = 0;   // Ingots spent in the celebration first.
  int64_t online = 0;  // Seconds in the world first.
  int type = 0;
  int index = 0;
  int isflush = 0;
  RowChange row;
  Again again = Again::REFUSED;
};

const CelebrateCase CELEBRATE_CASES[] = {
    {.name = "SpendingTarget",
     .spent = 5000,
     .type = QingdianActType::ConsumeRankType,
     .index = 1,
     .row = {.item_id = 561, .items = 5}},
    {.name = "OnlineStep",
     .online = 1800,
     .type = QingdianActType::OnlineAwardType,
     .index = 1,
     .row = {.item_id = 561, .items = 2}},
    {.name = "WheelSpin",  // The one spin that 5000 ingots paid earn; the next is refused.
     .paid = 5000,
     .type = QingdianActType::TurnTableType,
     .index = 1,
     .row = {.item_id = 976, .items = 10}},
    {.name = "TowerDraw",
     .type = QingdianActType::ConsumeTowerType,
     .index = 1,
     .row = {.item_id = 999, .items = 1, .ingots = -100},
     .again = Again::SERVED},
    {.name = "ShopRefresh",
     .type = QingdianActType::LimitShopType,
     .isflush = 1,
     .row = {.ingots = -100},
     .again = Again::SERVED},
};

class CelebrateRowTest : public CelebrateHandlersTest, public testing::WithParamInterface<CelebrateCase> {};

TEST_P(CelebrateRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const CelebrateCase& c = GetParam();
  if (c.paid > 0) game.payment_credited.Emit(role->id, c.paid);
  if (c.spent > 0) ASSERT_TRUE(SpendingLedger(game.world).Record(role->id, SpendingLedger::INGOTS, c.spent));
  if (c.online > 0) game.world.SetNow(NOON + c.online);
  test::RunControl(control, "game/events/celebrate_role",
                   Json::Object({{"role", "ann"}, {"scripted", Json::Array({1, 1})}}));
  ExpectRow(game, *role, *line, c.row, [&] { Operate(c.type, c.index, c.isflush); }, c.again);
}

INSTANTIATE_TEST_SUITE_P(Rows, CelebrateRowTest, testing::ValuesIn(CELEBRATE_CASES),
                         [](const testing::TestParamInfo<CelebrateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
