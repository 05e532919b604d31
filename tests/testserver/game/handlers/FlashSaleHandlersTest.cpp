// The flash sale, served in the process with the packaged table: the sale runs by the calendar of the world's
// configuration and the server clock, is told with its goods at entry and whenever it starts or ends, and its
// goods are bought within their limits and refreshed for ingots, every change kept in the store.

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
#include "testserver/game/FlashSaleStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/FlashSaleHandlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;

constexpr int64_t NOON = 1767240000;  // 12:00 of the server's day.
constexpr uint32_t SHORT_NOON = NOON - MINI_TIME_BASE;
constexpr int SALE_DAY = 2;

// Sales on open-server day 2, from noon for two hours.
constexpr std::string_view WORLD =
    R"({"flash_sale": {"open_days": [2], "start": 43200, "seconds": 7200, "seed": 7}})";

class FlashSaleHandlersTest : public testing::Test {
 protected:
  FlashSaleHandlersTest() {
    AddFlashSaleHandlers(game, control);  // As the server does, before the world is loaded.
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    EXPECT_TRUE(game.world.SetCalendar(SALE_DAY, 0));
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(
        *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 1'000'000}}));
    line.emplace(game, *role);
    line->Enter();
    game.ticked.Emit(0);
    line->Take();
  }

  SCLimitShopInfo Request(uint8_t type, uint8_t index = 0) {
    line->Send(CSLimitShopRep{.type = type, .index = index});
    line->Take();
    return line->Last<SCLimitShopInfo>();
  }
  // A turn of the game's loop at the server time `unix_time`, and what it told the role; on open-server day
  // `open_day` when one is given, else on the day the clock has come to.
  void TickAt(int64_t unix_time, std::optional<int> open_day = std::nullopt) {
    game.world.SetNow(unix_time);
    if (open_day) EXPECT_TRUE(game.world.SetCalendar(*open_day, 0));
    game.ticked.Emit(0);
    line->Take();
  }
  std::optional<StoredFlashSale> Stored() { return FlashSaleStore(game.world).Goods(role->id); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(FlashSaleHandlersTest, TheCalendarStartsAndEndsTheSaleAndEachIsToldWithTheGoods) {
  struct Case {
    std::optional<int> open_day;  // Nothing: the day the clock has come to.
    int64_t unix_time;
    uint32_t end_time;  // 0: no sale.
  };
  const Case cases[] = {
      {SALE_DAY, NOON - 1, 0},                     // Before the start.
      {SALE_DAY, NOON, SHORT_NOON + 7200},         // The start is told, with the goods.
      {SALE_DAY, NOON + 7199, SHORT_NOON + 7200},  // Running: nothing new to tell.
      {SALE_DAY, NOON + 7200, 0},                  // The end.
      {std::nullopt, NOON + 86400, 0},             // The clock's next server day has no sale.
      {SALE_DAY, NOON + 86400 + 60, SHORT_NOON + 86400 + 7200},
  };
  std::optional<uint32_t> told_end = SHORT_NOON + 7200;  // The fixture's first turn was at noon.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unix_time - NOON);
    TickAt(c.unix_time, c.open_day);
    const bool changed = told_end != c.end_time;
    EXPECT_EQ(line->Received<SCLimitShopState>(), changed);
    EXPECT_EQ(line->Received<SCLimitShopInfo>(), changed && c.end_time != 0);
    if (!changed) continue;
    EXPECT_EQ(line->Last<SCLimitShopState>().end_time, c.end_time);
    EXPECT_EQ(line->Last<SCLimitShopState>().state, c.end_time != 0 ? 1 : 0);
    if (c.end_time != 0) EXPECT_EQ(line->Last<SCLimitShopInfo>().data_list.size(), 4u);
    told_end = c.end_time;
  }
  // No sale: an ask goes unanswered, a purchase is told the sale is not open.
  TickAt(NOON + 2 * 86400, 1);
  EXPECT_THAT(Request(1).data_list, IsEmpty());
  EXPECT_FALSE(line->Received<SCSystemTipsMsg>());
  Request(2, 1);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该活动未开启");
}

TEST_F(FlashSaleHandlersTest, ARoleEnteringDuringASaleIsToldItAndItsGoods) {
  game.role_entering.Emit(&line->Session(), role);
  game.role_entered.Emit(&line->Session(), role);
  line->Take();
  EXPECT_EQ(line->Last<SCLimitShopState>().end_time, SHORT_NOON + 7200);
  const SCLimitShopInfo goods = line->Last<SCLimitShopInfo>();
  ASSERT_EQ(goods.data_list.size(), 4u);
  EXPECT_EQ(goods.fresh_time, SHORT_NOON + 3600);
  // The same goods again, as the store has them; a new sale draws anew.
  const std::optional<StoredFlashSale> stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->sale_start, SHORT_NOON);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Request(1).data_list[i].index, goods.data_list[i].index);
    EXPECT_EQ(stored->goods.data_list[i].index, goods.data_list[i].index);
    EXPECT_EQ(goods.data_list[i].shopIndex, i + 1);
  }
  TickAt(NOON + 86400, SALE_DAY);
  EXPECT_EQ(Stored().value().sale_start, SHORT_NOON + 86400);
}

TEST_F(FlashSaleHandlersTest, GoodsSellWithinTheirLimitAndARefreshCostsIngotsAndTheStoreKeepsBoth) {
  const SCLimitShopInfo goods = Request(1);
  ASSERT_FALSE(goods.data_list.empty());
  const int64_t before = static_cast<int64_t>(role->attr.Get(OBJ_ATTR::ACTOR_GOLD));
  const SCLimitShopInfo bought = Request(2, 1);
  ASSERT_FALSE(bought.data_list.empty());
  EXPECT_EQ(bought.data_list[0].count, 1);
  EXPECT_EQ(Stored().value().goods.data_list[0].count, 1);
  EXPECT_LT(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), before);
  int64_t items = 0;
  for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) items += item.num;
  EXPECT_GT(items, 0);
  // Without the ingots neither a purchase nor a refresh is made.
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 0}}));
  EXPECT_EQ(Request(2, 1).data_list[0].count, 1);
  EXPECT_EQ(Request(3).data_list[0].count, 1);
  EXPECT_EQ(Stored().value().goods.data_list[0].count, 1);
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100}}));
  const SCLimitShopInfo refreshed = Request(3);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 12);
  for (const LimitShopRow& row : refreshed.data_list) EXPECT_EQ(row.count, 0);
  EXPECT_EQ(Stored().value().goods.data_list[0].count, 0);
  EXPECT_EQ(test::RunControl(control, "game/flash_sale/goods", Json::Object({{"role", "ann"}})).Size(),
            refreshed.data_list.size());

  // The row's limit stops further purchases.
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100'000'000}}));
  const Json table = game.world.Table("server/config/activity/FlashsaleConfig.json");
  int limit = 0;
  for (const Json& row : table["list"].Items()) {
    if (row["index"].AsInt() == refreshed.data_list[0].index) limit = row["limitCount"].AsInt();
  }
  ASSERT_GT(limit, 0);
  for (int i = 0; i < limit + 2; ++i) Request(2, 1);
  EXPECT_EQ(Request(1).data_list[0].count, limit);
}

// A server over the same store file, made anew as after a restart.
class FlashSaleRestartTest : public testing::Test {
 protected:
  void Start() {
    line.reset();
    game.reset();
    control.emplace();
    game.emplace();
    AddFlashSaleHandlers(*game, *control);
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", std::string(WORLD))));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    game->world.SetNow(NOON + 60);
    EXPECT_TRUE(game->world.SetCalendar(SALE_DAY, 0));
    role = game->world.FindRole("ann");
    if (role == nullptr) {
      role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game->world.SetAttrs(
          *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 1'000'000}}));
    }
    line.emplace(*game, *role);
    line->Enter();
  }
  SCLimitShopInfo Request(uint8_t type, uint8_t index = 0) {
    line->Send(CSLimitShopRep{.type = type, .index = index});
    line->Take();
    return line->Last<SCLimitShopInfo>();
  }

  test::LogCapture log;
  test::TempDir folder;
  std::optional<ControlRegistry> control;
  std::optional<Game> game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(FlashSaleRestartTest, TheGoodsAndPurchasesOfASaleOutliveARestart) {
  Start();
  const SCLimitShopInfo bought = Request(2, 1);
  ASSERT_EQ(bought.data_list.size(), 4u);
  ASSERT_EQ(bought.data_list[0].count, 1);
  Start();
  const SCLimitShopInfo again = Request(1);
  ASSERT_EQ(again.data_list.size(), 4u);
  EXPECT_EQ(again.fresh_time, bought.fresh_time);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(again.data_list[i].index, bought.data_list[i].index);
    EXPECT_EQ(again.data_list[i].count, bought.data_list[i].count);
  }
}

}  // namespace
}  // namespace ostrel::testserver
