// The flash sale, served in the process with the packaged table: the sale set by control is told to the
// role, its goods are drawn from the seed, bought within their limits and refreshed for ingots.

#include <gmock/gmock.h>

#include <optional>

#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/OperateActivityMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;

constexpr int64_t NOON = 1767240000;

class FlashSaleHandlersTest : public testing::Test {
 protected:
  FlashSaleHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.SetNow(NOON);
    AddFlashSaleHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(
        *role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 1'000'000}}));
    line.emplace(game, *role);
    line->Enter();
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }

  SCLimitShopInfo Request(uint8_t type, uint8_t index = 0) {
    line->Send(CSLimitShopRep{.type = type, .index = index});
    line->Take();
    return line->Last<SCLimitShopInfo>();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(FlashSaleHandlersTest, TheSaleIsToldAndItsGoodsAreDrawnFromTheSeed) {
  EXPECT_THAT(Request(1).data_list, IsEmpty());  // No sale yet.
  Control("game/flash_sale", Json::Object({{"seconds", 7200}, {"state", 1}, {"seed", 7}}));
  line->Take();
  const auto state = line->Last<SCLimitShopState>();
  EXPECT_EQ(state.end_time, NOON + 7200 - MINI_TIME_BASE);
  EXPECT_EQ(state.state, 1);
  const SCLimitShopInfo goods = Request(1);
  ASSERT_EQ(goods.data_list.size(), 4u);
  EXPECT_EQ(goods.fresh_time, NOON + 3600 - MINI_TIME_BASE);
  // The same seed draws the same goods.
  Control("game/flash_sale", Json::Object({{"seconds", 7200}, {"state", 1}, {"seed", 7}}));
  const SCLimitShopInfo again = Request(1);
  ASSERT_EQ(again.data_list.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(again.data_list[i].index, goods.data_list[i].index);
    EXPECT_EQ(again.data_list[i].shopIndex, i + 1);
  }
  Control("game/flash_sale", Json::Object({{"seconds", 0}}));
  line->Take();
  EXPECT_EQ(line->Last<SCLimitShopState>().end_time, 0u);
}

TEST_F(FlashSaleHandlersTest, GoodsSellWithinTheirLimitAndARefreshCostsIngots) {
  Control("game/flash_sale", Json::Object({{"seconds", 7200}, {"state", 1}, {"seed", 3}}));
  const SCLimitShopInfo goods = Request(1);
  ASSERT_FALSE(goods.data_list.empty());
  const int64_t before = static_cast<int64_t>(role->attr.Get(OBJ_ATTR::ACTOR_GOLD));
  const SCLimitShopInfo bought = Request(2, 1);
  ASSERT_FALSE(bought.data_list.empty());
  EXPECT_EQ(bought.data_list[0].count, 1);
  EXPECT_LT(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), before);
  int64_t items = 0;
  for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) items += item.num;
  EXPECT_GT(items, 0);
  // Without the ingots neither a purchase nor a refresh is made.
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 0}}));
  EXPECT_EQ(Request(2, 1).data_list[0].count, 1);
  EXPECT_EQ(Request(3).data_list[0].count, 1);
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100}}));
  const SCLimitShopInfo refreshed = Request(3);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 12);
  for (const LimitShopRow& row : refreshed.data_list) EXPECT_EQ(row.count, 0);
  EXPECT_EQ(Control("game/flash_sale/goods", Json::Object()).Size(), refreshed.data_list.size());
}

TEST_F(FlashSaleHandlersTest, APurchaseStopsAtTheRowsLimit) {
  Control("game/flash_sale", Json::Object({{"seconds", 7200}, {"state", 1}, {"seed", 1}}));
  const SCLimitShopInfo goods = Request(1);
  // The first row is bought past its limit.
  const Json table = game.world.Table("server/config/activity/FlashsaleConfig.json");
  int limit = 0;
  for (const Json& row : table["list"].Items()) {
    if (row["index"].AsInt() == goods.data_list[0].index) limit = row["limitCount"].AsInt();
  }
  ASSERT_GT(limit, 0);
  for (int i = 0; i < limit + 2; ++i) Request(2, 1);
  EXPECT_EQ(Request(1).data_list[0].count, limit);
}

}  // namespace
}  // namespace ostrel::testserver
