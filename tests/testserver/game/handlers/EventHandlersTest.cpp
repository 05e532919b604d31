// The common operating activity served in the process with the packaged table: the state at entry, the
// blocks that the flags open, and claims, purchases and refreshes checked before anything changes and kept.

#include <gmock/gmock.h>

#include <memory>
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
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EventHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr int64_t NOON = 1767240000;  // 2026-01-01 12:00 at UTC+8.

class EventHandlersTest : public testing::Test {
 protected:
  EventHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddEventHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 30}, {OBJ_ATTR::ACTOR_GOLD, 1000}}));
    line.emplace(game, *role);
  }

  void SetEvent(std::vector<int64_t> flags, int64_t end = NOON - MINI_TIME_BASE + 3600) {
    Json list = Json::Array();
    for (const int64_t flag : flags) list.Push(flag);
    test::RunControl(control, "game/events/operate", Json::Object({{"end_time", end}, {"flags", list}}));
  }
  Json SetRole(Json args) {
    args.Set("role", "ann");
    return test::RunControl(control, "game/events/operate_role", args);
  }
  // The info answer of the last request, read with the flags the server told; nothing without one.
  std::optional<SCCommonActInfo> Answer(std::vector<uint8_t> flags) {
    line->Take();
    if (!line->Received<SCCommonActInfo>()) return std::nullopt;
    return line->LastOver(SCCommonActInfo{.OpenList = std::move(flags)});
  }
  Json Record() { return SetRole(Json::Object()); }
  // A payment the operator's notice has credited, as the payment road tells it.
  void Pay(int64_t ingots) { game.payment_credited.Emit(role->id, ingots); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(EventHandlersTest, TheStateGoesOutAtEntryAndTheFlagsChooseTheBlocks) {
  SetEvent({1, 0, 1, 1});
  line->Enter();
  line->Take();
  line->Send(CSReqCommonAct{.actType = 0});
  const std::optional<SCCommonActInfo> all = Answer({1, 0, 1, 1});
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->recharge && all->online);
  EXPECT_FALSE(all->shop);
  line->Send(CSReqCommonAct{.actType = 2});  // A closed type: its type alone.
  const std::optional<SCCommonActInfo> shop = Answer({1, 0, 1, 1});
  ASSERT_TRUE(shop);
  EXPECT_FALSE(shop->recharge || shop->shop || shop->online);
  SetEvent({1, 1}, 0);  // Over: no info at all.
  line->Take();
  line->Send(CSReqCommonAct{.actType = 0});
  EXPECT_FALSE(Answer({1, 1}));
}

TEST_F(EventHandlersTest, ATierIsClaimedOnceAndOnlyWhenReached) {
  Pay(5000);  // Before the event runs: not counted.
  SetEvent({1, 1, 1, 1}, NOON - MINI_TIME_BASE + 7200);
  line->Enter();
  Pay(10000);
  Pay(5000);
  line->Send(CSReqCommonActOption{.actType = 1, .index = 2});  // 20000 not reached.
  EXPECT_THAT(Answer({1, 1, 1, 1}).value().recharge.value().flag_list, ElementsAre(0, 0, 0, 0, 0, 0));
  line->Send(CSReqCommonActOption{.actType = 1, .index = 1});
  EXPECT_THAT(Answer({1, 1, 1, 1}).value().recharge.value().flag_list, ElementsAre(1, 0, 0, 0, 0, 0));
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD), 1000);
  line->Send(CSReqCommonActOption{.actType = 1, .index = 1});  // Twice: refused.
  Answer({1, 1, 1, 1});
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_GOLD), 1000);
  EXPECT_THAT(NumbersOf(Record()["recharge_claimed"]), ElementsAre(1));
  EXPECT_EQ(Record()["recharge"].AsInt64(), 15000);
  // Online since noon: 3590 seconds, then ten more on the server's clock.
  game.world.SetNow(NOON + 3590);
  line->Send(CSReqCommonActOption{.actType = 3, .index = 1});
  EXPECT_THAT(Answer({1, 1, 1, 1}).value().online.value().flag_list, ElementsAre(0, 0, 0, 0));
  game.world.SetNow(NOON + 3600);
  line->Send(CSReqCommonActOption{.actType = 3, .index = 1});
  EXPECT_THAT(Answer({1, 1, 1, 1}).value().online.value().flag_list, ElementsAre(1, 0, 0, 0));
}

TEST_F(EventHandlersTest, ARoleOnlineAcrossMidnightCountsTheNewDayFromMidnight) {
  SetEvent({1, 1, 1, 1}, NOON - MINI_TIME_BASE + 2 * 86400);
  line->Enter();
  game.world.SetNow(NOON + 11 * 3600);  // 23:00: eleven hours today.
  line->Send(CSReqCommonAct{.actType = 3});
  EXPECT_EQ(Answer({1, 1, 1, 1}).value().online.value().onlineTime, 11u * 3600);
  game.world.SetNow(NOON + 12 * 3600 + 1800);  // 00:30 of the next day.
  line->Send(CSReqCommonAct{.actType = 3});
  EXPECT_EQ(Answer({1, 1, 1, 1}).value().online.value().onlineTime, 1800u);
}

TEST_F(EventHandlersTest, TheBlocksGoOutAtEntryAndAgainAtTheServersMidnight) {
  SetEvent({1, 0, 1, 1}, NOON - MINI_TIME_BASE + 2 * 86400);
  Pay(10000);
  line->Enter();  // Unasked: the recharge tier and the online tiers light without the window.
  ASSERT_TRUE(line->Received<SCCommonActInfo>());
  const SCCommonActInfo entry = line->LastOver(SCCommonActInfo{.OpenList = {1, 0, 1, 1}});
  ASSERT_TRUE(entry.recharge && entry.online);
  EXPECT_EQ(entry.recharge->recharge_count, 10000u);
  game.ticked.Emit(0);                       // The loop's first turn, at noon.
  game.world.SetNow(NOON + 12 * 3600 + 30);  // 00:00:30 of the next day: the new day's online count.
  game.ticked.Emit(0);
  const std::optional<SCCommonActInfo> midnight = Answer({1, 0, 1, 1});
  ASSERT_TRUE(midnight && midnight->online);
  EXPECT_EQ(midnight->online->onlineTime, 30u);
  game.ticked.Emit(0);  // The same day again tells nothing.
  EXPECT_FALSE(Answer({1, 0, 1, 1}));
}

TEST_F(EventHandlersTest, GoodsAreBoughtWithinTheirLimitAndRefreshedForIngots) {
  SetEvent({1, 1, 1, 1});
  line->Enter();
  SetRole(Json::Object({{"offer", Json::Array({1, 14})}}));  // 78 ingots, limit 10; 68888, limit 1.
  line->Send(CSReqCommonActOption{.actType = 2, .index = 1});
  const std::optional<SCCommonActInfo> bought = Answer({1, 1, 1, 1});
  ASSERT_TRUE(bought && bought->shop);
  EXPECT_EQ(bought->shop->data_list.at(0).count, 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 922);
  line->Send(CSReqCommonActOption{.actType = 2, .index = 2});  // Too few ingots.
  EXPECT_EQ(Answer({1, 1, 1, 1}).value().shop.value().data_list.at(1).count, 0);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 922);
  line->Send(CSReqCommonActOption{.actType = 2, .index = 0, .isFlush = 1});
  const std::optional<SCCommonActInfo> fresh = Answer({1, 1, 1, 1});
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 834);
  ASSERT_TRUE(fresh && fresh->shop);
  ASSERT_EQ(fresh->shop->data_list.size(), 4u);
  EXPECT_EQ(fresh->shop->data_list.at(0).count, 0);
}

}  // namespace
}  // namespace ostrel::testserver

namespace ostrel::testserver {
namespace {

// The same event on a world file that schedules it for the server's days 2 to 3, on a store in a file that a
// second server opens after the first is gone without a word, as after a kill.
class ScheduledEventTest : public testing::Test {
 protected:
  ScheduledEventTest() {
    world_file = folder.Write("world.json", R"({"event_calendar": {"operate": {"open_days": [2, 3],
                                                                           "flags": [1, 0, 1, 0]}}})");
    db_file = folder.path() + "world.db";
    game = Start();
    EXPECT_TRUE(game->world.SetCalendar(1, 0));  // The world opened at the clock's midnight.
    day_one = game->world.FirstDayStart(1);
    role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    line.emplace(*game, *role);
  }
  std::unique_ptr<Game> Start() {
    auto server = std::make_unique<Game>();
    EXPECT_TRUE(server->world.Load(world_file));
    EXPECT_TRUE(server->world.Open(db_file));
    server->world.SetNow(NOON);
    server->world.HoldClock();
    control = ControlRegistry();  // The commands of the server before are gone with it.
    AddEventHandlers(*server, control);
    return server;
  }
  // The server's clock at `seconds` into day `day`, and a turn of its loop.
  void At(int day, int64_t seconds) {
    game->world.SetNow(day_one + (day - 1) * 86400 + seconds);
    game->ticked.Emit(0);
    line->Take();
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string world_file;
  std::string db_file;
  ControlRegistry control;
  std::unique_ptr<Game> game;
  int64_t day_one = 0;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(ScheduledEventTest, TheCalendarStartsTheEventOnItsFirstDayAndTellsItsEnd) {
  line->Enter();
  EXPECT_EQ(line->Last<SCCommonActStateInfo>().EndTime, 0u);  // Day 1: not yet.
  At(1, 86399);
  EXPECT_FALSE(line->Received<SCCommonActStateInfo>());
  At(2, 0);
  ASSERT_TRUE(line->Received<SCCommonActStateInfo>());
  EXPECT_EQ(line->Last<SCCommonActStateInfo>().EndTime + MINI_TIME_BASE, day_one + 3 * 86400);
  EXPECT_THAT(line->Last<SCCommonActStateInfo>().OpenList, ElementsAre(1, 0, 1, 0));
  line->Send(CSReqCommonActOption{.actType = 2, .index = 1});  // A closed type is refused with a word.
  line->Take();
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该活动未开启");
  At(3, 86399);
  EXPECT_FALSE(line->Received<SCCommonActStateInfo>());
  At(4, 0);  // Over: the world is told, so the icon goes.
  ASSERT_TRUE(line->Received<SCCommonActStateInfo>());
  EXPECT_EQ(line->Last<SCCommonActStateInfo>().EndTime, 0u);
}

TEST_F(ScheduledEventTest, AKilledServerLosesAtMostTheLastMinuteOnline) {
  At(2, 3600);
  line->Enter();
  for (int64_t second = 3630; second <= 3600 + 1830; second += 30)
    At(2, second);  // 30.5 minutes in the world.
  const uint32_t role_id = role->id;
  // The server is gone without the role leaving; another opens the store.
  line.reset();
  game.reset();
  const std::unique_ptr<Game> after = Start();
  const std::optional<Json> record = KeptRecords(after->world, "role_operate_activity").Read(role_id);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["online_seconds"].AsInt64(), 1800);
}

}  // namespace
}  // namespace ostrel::testserver

namespace ostrel::testserver {
namespace {

// Each claim and purchase of the event against its table's row: what a first request gives and takes, and a
// second that is refused and changes nothing.
struct OperateCase {
  const char* name;
  int64_t paid = 0;    // A recharge first.
  int64_t online = 0;  // Seconds in the world first.
  int offer = 0;       // The goods row put on offer first.
  CSReqCommonActOption request;
  RowChange row;
  Again again = Again::REFUSED;
};

const OperateCase OPERATE_CASES[] = {
    {.name = "RechargeTier",
     .paid = 10000,
     .request = {.actType = CommonActType::LeijiReCharge, .index = 1},
     .row = {.item_id = 561, .items = 5, .bound_ingots = 1000}},
    {.name = "OnlineTier",
     .online = 3600,
     .request = {.actType = CommonActType::OnlineAward, .index = 1},
     .row = {.item_id = 561, .items = 2, .bound_ingots = 100}},
    {.name = "GoodsOfLimitOne",
     .offer = 14,
     .request = {.actType = CommonActType::LimintTimeShop, .index = 1},
     .row = {.item_id = 972, .items = 10, .ingots = -68888}},
    {.name = "Refresh",
     .request = {.actType = CommonActType::LimintTimeShop, .isFlush = 1},
     .row = {.ingots = -88},
     .again = Again::SERVED},
};

class OperateRowTest : public EventHandlersTest, public testing::WithParamInterface<OperateCase> {};

TEST_P(OperateRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const OperateCase& c = GetParam();
  SetEvent({1, 1, 1, 1}, NOON - MINI_TIME_BASE + 86400);
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100'000}}));
  if (c.paid > 0) Pay(c.paid);
  if (c.online > 0) game.world.SetNow(NOON + c.online);
  if (c.offer > 0) SetRole(Json::Object({{"offer", Json::Array({c.offer})}}));
  ExpectRow(game, *role, *line, c.row, [&] { line->Send(c.request); }, c.again);
}

INSTANTIATE_TEST_SUITE_P(Rows, OperateRowTest, testing::ValuesIn(OPERATE_CASES),
                         [](const testing::TestParamInfo<OperateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
