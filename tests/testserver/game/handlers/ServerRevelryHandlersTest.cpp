// The server revelry served in the process with the packaged table: exchanges that take their items only
// when all are held, an online row claimable once today's time is reached, recharge rows reached by a single
// recharge or the event's total, the discount gifts sold one after another, and a store that keeps it all.

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "protocolcommon/AwardType.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ServerRevelryHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using enum ServerRevelryFlag;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.
constexpr int BOSS_A = 2167;          // Row 1 takes 5 of each, for 388 bound ingots.
constexpr int BOSS_B = 2168;

// The event starts out switched on, with a role that has 30 bag cells and 1000 ingots. The store
// is a file in the temporary folder, so a test can call Start again to play a restart.
class ServerRevelryHandlersTest : public testing::Test {
 protected:
  ServerRevelryHandlersTest() { Start(); }

  // The line goes before the game it is built on. The clock is set before the role enters, so
  // online time counts from NOON, and a restart puts it back to NOON without adding time. Role
  // pointers from before the call are stale.
  void Start() {
    line.reset();
    control.emplace();
    game.emplace();
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game->world.Open(db_file));
    game->world.SetNow(NOON);
    game->world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddServerRevelryHandlers(*game, *control);
    const std::optional<uint32_t> account = game->world.AccountId("ann");
    role = game->world.FindRole(std::string_view("ann"));
    // The role is missing only on the first start. The bag size, the ingots and the event are set
    // just then, so after a restart they come from the store and show what was really kept.
    if (role == nullptr) {
      role = game->world.AddRole(account.value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(
          game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
      // The end is told in seconds since MINI_TIME_BASE, hence the subtraction; it lies one day
      // after NOON.
      test::RunControl(*control, "game/events/server_revelry",
                       Json::Object({{"end_time", NOON - MINI_TIME_BASE + 86400}, {"state", 1}}));
    }
    line.emplace(*game, *role);
    line->Enter();
    line->Take();
  }

  // Empty when no revelry data came with this fetch, which is how a test tells silence from an
  // answer. If several came, the latest counts.
  std::optional<SCServerRevelryData> Answer() {
    line->Take();
    if (!line->Received<SCServerRevelryData>()) return std::nullopt;
    return line->Last<SCServerRevelryData>();
  }
  // Rows count from 1. The discount gifts are asked for without an index, as the server itself
  // keeps which gift is next.
  std::optional<SCServerRevelryData> Operate(int type, int index = 0) {
    line->Send(CSReqServerRevelryOperator{.actType = static_cast<uint8_t>(type),
                                          .index = static_cast<uint8_t>(index)});
    return Answer();
  }
  // A payment the operator's notice has credited, as the payment road tells it.
  void Pay(int64_t ingots) { game->payment_credited.Emit(role->id, ingots); }
  // With no further arguments this changes nothing and just returns the role's record. The
  // arguments are taken by value because the role's name is added to them.
  Json RoleControl(Json args) {
    args.Set("role", "ann");
    return test::RunControl(*control, "game/events/server_revelry_role", args);
  }
  // Each call uses a free cell, so two calls for the same item make two stacks. The ASSERTs leave
  // this helper alone; the calling test runs on after a failure.
  void Give(int item_id, int64_t num) {
    ItemStore store = Store(*game);
    const auto cell = store.FreeCell(role->id, ItemStore::BAG, 0, 30);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(store.Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = *cell}));
  }
  // Counts the item across the bag, whichever stacks it lies in.
  int64_t Held(int item_id) { return BagEquipmentItems(*game).Count(role->id, item_id); }

  test::LogCapture log;
  test::TempDir folder;
  std::string db_file = folder.path() + "world.db";
  std::optional<Game> game;
  std::optional<ControlRegistry> control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(ServerRevelryHandlersTest, SettingTheEventTellsTheStateAndEveryBlock) {
  // The state was already 1, so this shows that setting it again is enough to send everything to
  // the roles in the world.
  test::RunControl(*control, "game/events/server_revelry", Json::Object({{"state", 1}}));
  line->Take();
  ASSERT_TRUE(line->Received<SCServerRevelryState>());
  EXPECT_EQ(line->Last<SCServerRevelryState>().state, 1);
  const SCServerRevelryData info = line->Last<SCServerRevelryData>();
  // Type 0 stands for all blocks at once, which is why the four blocks are expected together.
  EXPECT_EQ(info.actType, 0);
  ASSERT_TRUE(info.online && info.single_recharge && info.cumulative_recharge && info.discount);
  EXPECT_THAT(info.online->flag_list, ElementsAre(0, 0, 0, 0));
  EXPECT_EQ(info.discount->index, 1);
  EXPECT_EQ(info.discount->day, 1);
}

TEST_F(ServerRevelryHandlersTest, AnExchangeTakesItsItemsOnlyWhenAllAreHeld) {
  // Row 1 wants 5 of each and one BOSS_B is short, so the first request must leave the 5 BOSS_A
  // alone. The missing piece then arrives as a second stack, and the exchange has to take 4 and 1
  // from two cells.
  Give(BOSS_A, 5);
  Give(BOSS_B, 4);
  Operate(1, 1);
  EXPECT_EQ(Held(BOSS_A), 5);
  Give(BOSS_B, 1);
  // Read just before the exchange, so that the check is on the gain of 388 and not on a fixed
  // total.
  const double bound = role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD);
  Operate(1, 1);
  EXPECT_EQ(Held(BOSS_A), 0);
  EXPECT_EQ(Held(BOSS_B), 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD), bound + 388);
}

TEST_F(ServerRevelryHandlersTest, AnOnlineRowIsClaimedOnceItsTimeIsReachedAndOnlyOnce) {
  // The first row is due at 3600 seconds. At 3500 the request is still answered, but with the
  // flags unchanged.
  game->world.SetNow(NOON + 3500);  // In the world since noon.
  std::optional<SCServerRevelryData> answer = Operate(2, 1);
  ASSERT_TRUE(answer && answer->online);
  EXPECT_THAT(answer->online->flag_list, ElementsAre(0, 0, 0, 0));
  game->world.SetNow(NOON + 3600);
  answer = Operate(2, 1);
  ASSERT_TRUE(answer && answer->online);
  EXPECT_EQ(answer->online->onlineTime, 3600u);
  EXPECT_THAT(answer->online->flag_list, ElementsAre(1, 0, 0, 0));
  EXPECT_EQ(Held(1073), 10);
  // The count of 10 stays the same after a second claim and after a row outside the table, so
  // neither gives the items again.
  Operate(2, 1);
  EXPECT_EQ(Held(1073), 10);
  Operate(2, 9);  // No such row.
  EXPECT_EQ(Held(1073), 10);
}

TEST_F(ServerRevelryHandlersTest, ARechargeReachesTheSingleRowsItCoversAndAddsToTheTotal) {
  // One payment of 600 is enough for the first two single rows but not the third, and as a total
  // it reaches the first cumulative row alone.
  Pay(600);
  line->Send(CSReqServerRevelryInfo{.actType = 0});
  std::optional<SCServerRevelryData> answer = Answer();
  ASSERT_TRUE(answer && answer->single_recharge && answer->cumulative_recharge);
  EXPECT_THAT(answer->single_recharge->data, ElementsAre(CanDrawFlag, CanDrawFlag, NoCanDrawFlag));
  EXPECT_EQ(answer->cumulative_recharge->total_charge_num, 600);
  EXPECT_THAT(answer->cumulative_recharge->data, ElementsAre(CanDrawFlag, NoCanDrawFlag, NoCanDrawFlag));
  // Claiming row 2 marks that row only; row 1 stays open to be claimed, and the row not reached
  // keeps its flag when asked for.
  answer = Operate(3, 2);
  ASSERT_TRUE(answer && answer->single_recharge);
  EXPECT_THAT(answer->single_recharge->data, ElementsAre(CanDrawFlag, ArleadyDrawFlag, NoCanDrawFlag));
  answer = Operate(3, 3);  // Not reached.
  ASSERT_TRUE(answer && answer->single_recharge);
  EXPECT_THAT(answer->single_recharge->data, ElementsAre(CanDrawFlag, ArleadyDrawFlag, NoCanDrawFlag));
  // The claims of the two recharge blocks are kept apart: the single row taken above does not
  // stand in the way of this one.
  answer = Operate(4, 1);
  ASSERT_TRUE(answer && answer->cumulative_recharge);
  EXPECT_THAT(answer->cumulative_recharge->data, ElementsAre(ArleadyDrawFlag, NoCanDrawFlag, NoCanDrawFlag));
}

TEST_F(ServerRevelryHandlersTest, TheDaysGiftsAreSoldOneAfterAnotherForTheirIngots) {
  test::RunControl(*control, "game/events/server_revelry", Json::Object({{"discount_day", 2}}));
  line->Take();
  int expected_gold = 1000;
  // From 1000 ingots the three gifts leave 932, 804 and 516.
  for (const int price : {68, 128, 288}) {
    const std::optional<SCServerRevelryData> answer = Operate(5);
    expected_gold -= price;
    ASSERT_TRUE(answer && answer->discount);
    EXPECT_EQ(answer->discount->day, 2);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), expected_gold);
  }
  // The index is now 4, one past the three gifts of the day. The request is still answered, but it
  // costs nothing.
  const std::optional<SCServerRevelryData> answer = Operate(5);  // Sold out.
  ASSERT_TRUE(answer && answer->discount);
  EXPECT_EQ(answer->discount->index, 4);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), expected_gold);
  // A new discount day puts its first gift on offer.
  test::RunControl(*control, "game/events/server_revelry", Json::Object({{"discount_day", 3}}));
  line->Send(CSReqServerRevelryInfo{.actType = 5});
  EXPECT_EQ(Answer().value().discount.value().index, 1);
}

// While the event is off, requests for information and claims get no answer at all, rather than a
// refusal. The total is read after switching on again, to show that the payment was not stored for
// later.
TEST_F(ServerRevelryHandlersTest, NothingIsServedOnceTheEventIsOff) {
  test::RunControl(*control, "game/events/server_revelry", Json::Object({{"state", 0}}));
  line->Take();
  line->Send(CSReqServerRevelryInfo{.actType = 0});
  EXPECT_FALSE(Answer());
  Pay(600);  // Paid while it is off: not counted.
  EXPECT_FALSE(Operate(3, 1));
  test::RunControl(*control, "game/events/server_revelry", Json::Object({{"state", 1}}));
  EXPECT_EQ(RoleControl(Json::Object())["total"].AsInt64(), 0);
}

TEST_F(ServerRevelryHandlersTest, AKilledServerLosesAtMostTheLastMinuteOnline) {
  // Online time is kept each full minute. The last tick at 1830 is half a minute past the last one
  // kept, so 1800 seconds are found after the restart.
  for (int64_t second = 30; second <= 1830; second += 30) {  // 30.5 minutes in the world.
    game->world.SetNow(NOON + second);
    game->ticked.Emit(0);
  }
  Start();  // Gone without the role leaving, as after a kill.
  EXPECT_EQ(RoleControl(Json::Object())["online_seconds"].AsInt64(), 1800);
}

TEST_F(ServerRevelryHandlersTest, TheStoreKeepsClaimsPurchasesAndTheOnlineTimeAcrossARestart) {
  Pay(600);
  Operate(3, 1);
  Operate(5);
  // 4060 seconds are 67 minutes and 40 seconds, so the exact value can only come from the save on
  // leaving and not from the one each minute.
  game->world.SetNow(NOON + 4060);
  // Tells the handlers that the role leaves, as an orderly stop does. Without it the last 40
  // seconds would be missing from the record.
  for (Session* session : game->Sessions(Stage::IN_WORLD)) game->leaving.Emit(session);
  Start();
  const Json record = RoleControl(Json::Object());
  EXPECT_EQ(record["online_seconds"].AsInt64(), 4060);
  // One gift was bought, so the second is on offer.
  EXPECT_EQ(record["discount_index"].AsInt64(), 2);
  EXPECT_EQ(record["total"].AsInt64(), 600);
  line->Send(CSReqServerRevelryInfo{.actType = 3});
  const std::optional<SCServerRevelryData> answer = Answer();
  ASSERT_TRUE(answer && answer->single_recharge);
  EXPECT_EQ(answer->single_recharge->data[0], ArleadyDrawFlag);
}

// Each claim, purchase and exchange of the revelry against its table's row: what a first request gives and
// takes, and a second that is refused and changes nothing.
struct RevelryCase {
  const char* name;
  int64_t paid = 0;       // A recharge first.
  int64_t online = 0;     // Seconds in the world first.
  std::vector<int> held;  // One of each of these items in the bag first.
  int type = 0;
  int index = 0;
  RowChange row;
  Again again = Again::REFUSED;
};

// The amounts repeat the packaged table, so a change to the table has to be made here as well. The
// payments of 100 and 500 reach the first row of their block, and the second exchange row takes
// one of each of the three items for 588 ingots.
const RevelryCase REVELRY_CASES[] = {
    {.name = "OnlineRow",
     .online = 3600,
     .type = ServerRevelryActType::OnlineAwardType,
     .index = 1,
     .row = {.item_id = 1073, .items = 10}},
    {.name = "SingleRecharge",
     .paid = 100,
     .type = ServerRevelryActType::SingleRechargeType,
     .index = 1,
     .row = {.item_id = 1073, .items = 5}},
    {.name = "AccumulatedRecharge",
     .paid = 500,
     .type = ServerRevelryActType::LeijiRechargeType,
     .index = 1,
     .row = {.item_id = 1073, .items = 10}},
    {.name = "BossCollectExchange",
     .held = {BOSS_A, BOSS_B, 2169},
     .type = ServerRevelryActType::BossJiziType,
     .index = 2,
     .row = {.ingots = 588}},
    {.name = "DiscountGift",
     .type = ServerRevelryActType::DiscountGiftType,
     .row = {.item_id = 1073, .items = 10, .ingots = -68},
     .again = Again::SERVED},  // The next gift of the day is offered.
};

// Builds on the fixture above, so each case runs with a fresh store, role and event and does not
// see the claims of the others.
class ServerRevelryRowTest : public ServerRevelryHandlersTest,
                             public testing::WithParamInterface<RevelryCase> {};

// Payment, clock and items are set up before ExpectRow, so the change it measures belongs to the
// request alone. The request is handed over as a function because it is sent a second time, to be
// refused or served as the case says.
TEST_P(ServerRevelryRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const RevelryCase& c = GetParam();
  if (c.paid > 0) Pay(c.paid);
  if (c.online > 0) game->world.SetNow(NOON + c.online);
  for (const int item_id : c.held) Give(item_id, 1);
  ExpectRow(
      *game, *role, *line, c.row,
      [&] {
        line->Send(CSReqServerRevelryOperator{.actType = static_cast<uint8_t>(c.type),
                                              .index = static_cast<uint8_t>(c.index)});
      },
      c.again);
  for (const int item_id : c.held) EXPECT_EQ(Held(item_id), 0);  // The exchange's items are taken.
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ServerRevelryRowTest, testing::ValuesIn(REVELRY_CASES),
                         [](const testing::TestParamInfo<RevelryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
