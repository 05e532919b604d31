// The second operating activity served in the process with the packaged table: the blocks at entry, gift
// packs bought a level at a time until sold out, and exchanges that take their items only when all are held.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/OperateTwoHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int GEM = 979;              // Row 1 takes 3 of these and 1 of SHARD.
constexpr int SHARD = 980;

// A position past the end reads as 0, so a grade that has no day recorded yet can be compared like
// the others without indexing out of range.
int64_t At(const std::vector<int64_t>& list, size_t position) {
  return position < list.size() ? list[position] : 0;
}

// Each test gets its own world in an in-memory database, with the event already on and the role
// already entered. Tests drive it by client requests on `line`, by signals on `game` and by
// control commands, then read the replies, the bag and the role's attributes. Nothing moves with
// real time: a test that needs a later hour sets the clock, and emits `ticked` where the loop has
// to notice it.
class OperateTwoHandlersTest : public testing::Test {
 protected:
  OperateTwoHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddOperateTwoHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
    line.emplace(game, *role);
    // Event times are sent relative to MINI_TIME_BASE, so this end is 13:00, one hour after NOON.
    // A test that crosses midnight must first move the end further out.
    test::RunControl(control, "game/events/operate_two",
                     Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3600}, {"state", 1}}));
    // Entry comes after the event is switched on, so the role enters while it is running.
    line->Enter();
  }

  // Take replaces the messages held from before, so the result belongs to what was sent since the
  // last Take, and nullopt means no info came in that batch. The batch stays in `line`, so a test
  // can still read a tip from it afterwards.
  std::optional<SCOperateTwoInfo> Answer() {
    line->Take();
    if (!line->Received<SCOperateTwoInfo>()) return std::nullopt;
    return line->Last<SCOperateTwoInfo>();
  }
  // Writes straight to the store as one stack in a free cell, without a request. The search uses
  // the fixed bounds 0 and 30, not the role's own grid count. A failed ASSERT here leaves only
  // this helper, and the calling test runs on.
  void Give(int item_id, int64_t num) {
    ItemStore store = Store(game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, 30);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(store.Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = *cell}));
  }
  int64_t Held(int item_id) { return BagEquipmentItems(game).Count(role->id, item_id); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  // Set in the constructor's body once the world is open; the world makes the role, and this only
  // points to it.
  Role* role = nullptr;
  // Optional because it needs the role, which does not exist until the constructor's body runs.
  // Declared after `game`, it is destroyed before the game it was built on.
  std::optional<test::RoleLine> line;
};

TEST_F(OperateTwoHandlersTest, APackIsBoughtALevelAtATimeUntilSoldOutAndWhatIsPaidCountsAsConsumed) {
  line->Send(CSReqOperateTwo{.actType = OperateActType::GiftShopType, .index = 3});  // One level of 888.
  std::optional<SCOperateTwoInfo> answer = Answer();
  ASSERT_TRUE(answer && answer->gift_shop);
  // Index 3 counts from one and is the last flag here. Buying the pack's single level moves that
  // flag from 1 to 2, while the other packs stay at 1. The price leaves 1000 - 888 = 112 ingots.
  EXPECT_THAT(answer->gift_shop->flag_list, ElementsAre(1, 1, 2));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 112);
  line->Send(CSReqOperateTwo{.actType = OperateActType::GiftShopType, .index = 3});  // Sold out.
  answer = Answer();
  ASSERT_TRUE(answer && answer->gift_shop);
  EXPECT_THAT(answer->gift_shop->flag_list, ElementsAre(1, 1, 2));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 112);
  // This message asks for the ranking without claiming anything. The count is 888 and not 1776,
  // because the refused second purchase spent nothing.
  line->Send(CSOperateTwoAct{.actType = OperateActType::ConsumeRankType});
  answer = Answer();
  ASSERT_TRUE(answer && answer->ranking);
  EXPECT_EQ(answer->ranking->countNum, 888);
  ASSERT_EQ(answer->ranking->flat_list.size(), 1u);
  EXPECT_EQ(answer->ranking->flat_list[0].name, "ann");
}

TEST_F(OperateTwoHandlersTest, TheDailyRechargeIsOfferedAnewAtTheServersMidnight) {
  // The fixture's event would end at 13:00, so the end moves two days out to keep midnight inside
  // it.
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 2 * 86400}, {"state", 1}}));
  game.payment_credited.Emit(role->id, 5000);
  line->Send(CSReqOperateTwo{.actType = OperateActType::DailyRechargeType});
  std::optional<SCOperateTwoInfo> answer = Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->drType, OperateTwoFlag::ArleadyDrawFlag);
  // The loop has to see the old day before the clock moves, so that the next turn finds a change
  // of day.
  game.ticked.Emit(0);                       // The loop's first turn, at noon.
  game.world.SetNow(NOON + 12 * 3600 + 60);  // A minute into the next day, unasked.
  game.ticked.Emit(0);
  // No request precedes this, so the info is the one pushed by the turn after midnight. It carries
  // actType 0, and both the claim and the day's recharge are back at their start.
  answer = Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->actType, 0);
  EXPECT_EQ(answer->drType, OperateTwoFlag::NoCanDrawFlag);
  EXPECT_EQ(answer->today_charge_count, 0u);
  game.payment_credited.Emit(role->id, 5000);  // The new day's recharge earns the new day's reward.
  line->Send(CSReqOperateTwo{.actType = OperateActType::DailyRechargeType});
  answer = Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->drType, OperateTwoFlag::ArleadyDrawFlag);
}

TEST_F(OperateTwoHandlersTest, AnExchangeTakesItsItemsOnlyWhenAllAreHeld) {
  Give(GEM, 5);
  line->Send(CSReqOperateTwo{.actType = OperateActType::BossJiziType, .index = 1});
  line->Take();
  // Five gems would cover the three that row 1 asks, but the missing shard refuses the whole
  // exchange, so no part of the price is taken.
  EXPECT_EQ(Held(GEM), 5);  // No shard: nothing taken, and the player is told why.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "兑换所需物品不足");
  Give(SHARD, 1);
  line->Send(CSReqOperateTwo{.actType = OperateActType::BossJiziType, .index = 1});
  line->Take();
  // The count starts from the full 5, as the refused try took none: 5 - 3 = 2 gems and 1 - 1 = 0
  // shards.
  EXPECT_EQ(Held(GEM), 2);
  EXPECT_EQ(Held(SHARD), 0);
  EXPECT_EQ(Held(1318), 1);  // The prize.
}

TEST_F(OperateTwoHandlersTest, PaymentsCountTodayAndTheDaysEachGradeIsReached) {
  constexpr int64_t DAY = 86400;
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3 * DAY}, {"state", 1}}));
  // Asks the control command afresh at each call, so every check sees the record as it stands at
  // the clock's present time.
  const auto record = [&] {
    return test::RunControl(control, "game/events/operate_two_role", Json::Object({{"role", "ann"}}));
  };
  // The first grade asks 20000 in a day; the daily reward 5000.
  game.payment_credited.Emit(role->id, 15000);
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 15000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 0);
  // 15000 + 5000 = 20000 just reaches the first grade, so the day counts. The next 20000 brings
  // the day to 40000 and the count stays 1.
  game.payment_credited.Emit(role->id, 5000);
  game.payment_credited.Emit(role->id, 20000);  // The same day counts once.
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 1);
  game.world.SetNow(NOON + DAY);
  // No tick is emitted after the clock moves: today's sum reads 0 from the change of date alone,
  // while the days already counted for the grade are kept.
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 0);
  game.payment_credited.Emit(role->id, 20000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 2);
  // Paid while it is off: not counted.
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3 * DAY}, {"state", 0}}));
  // The end is still a day ahead, so it is the state of 0 alone that keeps this payment out of
  // both counts.
  game.world.SetNow(NOON + 2 * DAY);
  game.payment_credited.Emit(role->id, 20000);
  EXPECT_EQ(At(NumbersOf(record()["grade_days"]), 0), 2);
  EXPECT_EQ(record()["today_recharge"].AsInt64(), 0);
}

TEST_F(OperateTwoHandlersTest, ALoginGiftThatDoesNotFitTheBagIsToldAndStaysToBeClaimed) {
  Give(GEM, 1);
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 1}}));  // The one cell is taken.
  // Kept as the baseline, since a refused gift must leave the bound ingots alone as well as the
  // bag: the reward goes in whole or not at all.
  const double bound_ingots = role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD);
  line->Take();
  line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType});
  std::optional<SCOperateTwoInfo> answer = Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->lgType, OperateTwoFlag::CanDrawFlag);  // Not claimed.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "背包空间不足");
  EXPECT_EQ(Held(561), 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD), bound_ingots);

  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType});
  answer = Answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->lgType, OperateTwoFlag::ArleadyDrawFlag);
  EXPECT_EQ(Held(561), 5);  // 2 and 3 of the table's row.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD), bound_ingots + 500);
}

TEST_F(OperateTwoHandlersTest, NothingIsServedOnceTheEventIsOff) {
  test::RunControl(control, "game/events/operate_two",
                   Json::Object({{"end_time", NOON - MINI_TIME_BASE + 3600}, {"state", 0}}));
  // Drops whatever switching the event off sent, so that Answer sees only the replies to the two
  // requests below.
  line->Take();
  line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType});
  line->Send(CSOperateTwoAct{.actType = 0});
  // Must run before the tip is read, because Answer does the Take that collects the replies.
  EXPECT_FALSE(Answer());
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该活动未开启");
}

TEST_F(OperateTwoHandlersTest, AClaimWhoseRewardDoesNotGoInIsToldAndStaysToClaim) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 1}}));
  Give(GEM, 1);  // The one cell is taken.
  line->Take();
  line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType});
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "背包空间不足");
  EXPECT_EQ(Held(561), 0);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 0);
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}}));
  // The same claim now succeeds in full, which shows that the refused one was not marked as drawn.
  ExpectRow(game, *role, *line, {.item_id = 561, .items = 5, .bound_ingots = 500},
            [&] { line->Send(CSReqOperateTwo{.actType = OperateActType::LoginGiftType}); });
}

TEST_F(OperateTwoHandlersTest, TheConsumptionRanksAreGivenAtTheEventsEnd) {
  // Written directly to the ledger, so the role needs no ingots and buys nothing.
  ASSERT_TRUE(SpendingLedger(game.world).Record(role->id, SpendingLedger::INGOTS, 20000));  // Rank 1's.
  game.ticked.Emit(0);
  EXPECT_EQ(Held(989), 0);
  // One second past the end set in the fixture. The next turn of the loop pays the rank without
  // any request from the player.
  game.world.SetNow(NOON + 3601);
  game.ticked.Emit(0);
  EXPECT_EQ(Held(989), 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD), 2000);
}

// Each claim, purchase and exchange of the event against its table's row: what a first request gives and
// takes, and a second that is refused and changes nothing.
struct TwoCase {
  // Becomes the test's suffix, so it must be unique in the table and hold only letters, digits and
  // underscores. The table's designated initializers must follow the order of these fields.
  const char* name;
  int64_t paid = 0;   // Ingots recharged today first.
  int64_t spent = 0;  // Ingots spent in the event first.
  int held_id = 0;    // An item put in the bag first, `held` of them.
  int64_t held = 0;
  CSReqOperateTwo request;
  // Changes are signed: a price is negative, as in -98 ingots for the first pack's first level.
  RowChange row;
  // SERVED is for a row whose repeated request is meant to succeed, such as a pack that still has
  // a level to sell.
  Again again = Again::REFUSED;
};

const TwoCase TWO_CASES[] = {
    {.name = "LoginGift",
     .request = {.actType = OperateActType::LoginGiftType},
     .row = {.item_id = 561, .items = 5, .bound_ingots = 500}},
    {.name = "DailyRecharge",
     .paid = 5000,
     .request = {.actType = OperateActType::DailyRechargeType},
     .row = {.item_id = 561, .items = 5, .bound_ingots = 2000}},
    {.name = "ContinuousRechargeDayOne",
     .paid = 20000,
     .request = {.actType = OperateActType::ConRechargeType, .index = 1, .day_index = 1},
     .row = {.item_id = 561, .items = 1, .bound_ingots = 1000}},
    {.name = "ConsumptionReward",
     .spent = 1000,
     .request = {.actType = OperateActType::ConsumeRankType},
     .row = {.item_id = 561, .items = 2}},
    {.name = "FashionGoods",
     .request = {.actType = OperateActType::FashionShopType, .index = 1},
     .row = {.item_id = 1318, .items = 1, .ingots = -1888}},
    {.name = "GiftPackLastLevel",
     .request = {.actType = OperateActType::GiftShopType, .index = 3},
     .row = {.item_id = 601, .items = 1, .ingots = -888}},
    {.name = "GiftPackFirstLevel",
     .request = {.actType = OperateActType::GiftShopType, .index = 1},
     .row = {.item_id = 561, .items = 2, .ingots = -98},
     .again = Again::SERVED},
    {.name = "BossCollectExchange",
     .held_id = GEM,
     .held = 5,
     .request = {.actType = OperateActType::BossJiziType, .index = 2},
     .row = {.item_id = 601, .items = 1}},
};

class OperateTwoRowTest : public OperateTwoHandlersTest, public testing::WithParamInterface<TwoCase> {};

TEST_P(OperateTwoRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const TwoCase& c = GetParam();
  // The fixture's 1000 ingots would not pay for the fashion goods at 1888. With 10000, 8112 are
  // left after the first purchase, so a refused second one is not for want of ingots.
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 10'000}}));
  // Recharges, spending and held items are put in place before ExpectRow, leaving the request as
  // the only thing that should change the role.
  if (c.paid > 0) game.payment_credited.Emit(role->id, c.paid);
  if (c.spent > 0) ASSERT_TRUE(SpendingLedger(game.world).Record(role->id, SpendingLedger::INGOTS, c.spent));
  if (c.held > 0) Give(c.held_id, c.held);
  ExpectRow(game, *role, *line, c.row, [&] { line->Send(c.request); }, c.again);
  // The row tells only of the prize, so the price is checked here. It holds only if a case gives
  // exactly what its exchange takes, as with the 5 gems for row 2.
  if (c.held > 0) EXPECT_EQ(Held(c.held_id), 0);  // The exchange's items are taken.
}

INSTANTIATE_TEST_SUITE_P(Rows, OperateTwoRowTest, testing::ValuesIn(TWO_CASES),
                         [](const testing::TestParamInfo<TwoCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
