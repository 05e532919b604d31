/*
 * Feeds ShopData a small set of hand-written shop classes and reads back its rows, prices, money
 * types, purchase counts and withdraw reminder, with no window or connection involved. The fixture
 * builds fresh data for each test, so counts set by one test do not reach another. Purchase counts
 * go in as the protocol's own message structs, handed straight to the setters.
 */
#include "client/game/shop/ShopData.h"

#include <gmock/gmock.h>

#include <limits>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "engine/base/Json.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Class n is read back as page n + 1, so classes[1] answers GetShopCfg(2). Item 500 stands in two
// classes and item 900 in class 0 alone, which the price lookup test relies on.
ShopData::ShopClasses Classes() {
  ShopData::ShopClasses classes;
  const auto read = [](std::string_view text) { return ShopData::ReadClass(*Json::Parse(text), "test"); };
  classes[0] = read(R"([{"items": [{"id": 1, "item": 900, "price": [{"type": 1, "price": 5}]}]}])");
  classes[1] = read(R"([{"items": [
    {"id": 11, "item": 500, "price": [{"type": 3, "price": 20, "bind": false}, {"type": 2, "price": 1}],
     "buyOnceCount": 5, "singleBuyLimit": 3, "dayLimit": 2},
    {"id": 12, "item": 501, "price": [{"price": 7, "bind": 1}]},
    {"item": 502}]}])");
  classes[3] = read(R"([{"items": [{"id": 31, "item": 500, "price": [{"type": 0}]},
                                   {"id": 32, "item": 600, "price": [{"type": 2, "price": 9}]}]}])");
  return classes;
}

class ShopDataTest : public testing::Test {
 protected:
  // Must stay above data: the initializer of data reads the classes, and the complaint about the
  // row without an id is logged at that moment.
  LogCapture log;
  ShopData data{Classes()};
};

TEST_F(ShopDataTest, ReadsTheClassesInTableOrderAndLeavesOutRowsWithoutIds) {
  // Class 0 holds a row, so an empty answer for page 0 shows that pages count from 1. A number
  // with no class behind it gives an empty list.
  EXPECT_TRUE(data.GetShopCfg(0).empty());
  EXPECT_TRUE(data.GetShopCfg(6).empty());
  EXPECT_THAT(data.GetShopCfg(2), ElementsAre(Field(&ShopItemRow::id, 11), Field(&ShopItemRow::id, 12)));
  EXPECT_TRUE(log.Contains("row 3 has no id or item"));
  const ShopItemRow& first = data.GetShopCfg(2)[0];
  EXPECT_EQ(first.buyOnceCount, 5);
  EXPECT_EQ(first.singleBuyLimit, 3);
  EXPECT_EQ(first.dayLimit, 2);
  ASSERT_EQ(first.price.size(), 2u);
  EXPECT_EQ(first.price[0].type, MoneyType::Yuanbao);
  EXPECT_FALSE(first.price[0].bind);
  const ShopItemRow& second = data.GetShopCfg(2)[1];
  // Row 12 gives no count, limit or price type: the count falls back to 1, the limit stays unset
  // and the type becomes NO_TYPE. Its bind of 1 reads as true.
  EXPECT_EQ(second.buyOnceCount, 1);
  EXPECT_EQ(second.dayLimit, std::nullopt);
  EXPECT_EQ(second.price[0].type, ShopPrice::NO_TYPE);
  EXPECT_TRUE(second.price[0].bind);
}

TEST_F(ShopDataTest, PricesComeFromTheEarliestOfTheFourMallClasses) {
  struct Case {
    int item;
    std::optional<int> row;
  };
  // Item 500 has rows 11 and 31, and the earlier class wins. Item 900 is only in class 0, which
  // the lookup leaves out, so it has no price, just like the unlisted 777.
  for (const Case& c : {Case{500, 11}, Case{600, 32}, Case{900, std::nullopt}, Case{777, std::nullopt}}) {
    const std::optional<ShopItemRow> row = data.GetItemPriceCfg(c.item);
    EXPECT_EQ(row ? std::optional<int>(row->id) : std::nullopt, c.row) << c.item;
  }
}

TEST_F(ShopDataTest, MoneyTypesHaveTheirIconNameAndBalanceSlot) {
  struct Case {
    std::optional<int> type;
    std::optional<std::string> icon;
    std::optional<int> slot;
  };
  const Case cases[] = {
      {0, "res/xui/common/048.png", OBJ_ATTR::ACTOR_BIND_COIN},
      {1, "res/xui/common/047.png", OBJ_ATTR::ACTOR_COIN},
      {2, "res/xui/common/050.png", OBJ_ATTR::ACTOR_BIND_GOLD},
      {3, "res/xui/common/049.png", OBJ_ATTR::ACTOR_GOLD},
      {6, "res/xui/common/gold.png", OBJ_ATTR::ACTOR_GOLD},
      {7, "res/xui/common/gold.png", OBJ_ATTR::ACTOR_GOLD},
      {std::nullopt, "res/xui/common/gold.png", OBJ_ATTR::ACTOR_GOLD},
      {ShopPrice::NO_TYPE, "res/xui/common/gold.png", OBJ_ATTR::ACTOR_GOLD},
      {4, std::nullopt, std::nullopt},
      {5, std::nullopt, std::nullopt},
      {8, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopData::GetMoneyTypeIcon(c.type), c.icon) << c.type.value_or(-9);
    EXPECT_EQ(ShopData::GetMoneyObjAttrIndex(c.type), c.slot) << c.type.value_or(-9);
    EXPECT_EQ(ShopData::GetMoneyTypeName(c.type).has_value(), c.slot.has_value()) << c.type.value_or(-9);
  }
  // Type 7 has the icon and balance slot of ACTOR_GOLD but the name of MoneyType::Coin, so its
  // name cannot be derived from its slot.
  EXPECT_EQ(ShopData::GetMoneyTypeName(7), ShopData::GetMoneyTypeName(MoneyType::Coin));
}

TEST_F(ShopDataTest, BoughtCountsAreReplacedWholeOrSetOneAtATime) {
  data.SetOneBuyCountData(SCShopBuyOneData{.shopId = 11, .buyCount = 2});
  EXPECT_EQ(data.GetBuyCountData().size(), 1u);
  EXPECT_EQ(data.GetBoughtCount(11), 2);
  // The singleBuyLimit of 3 less 2 bought leaves 1; the dayLimit of 2 plays no part here.
  EXPECT_EQ(data.GetPurchasesLeft(data.GetShopCfg(2)[0]), 1);

  // The new list drops the earlier 2 for row 11. Its -3 keeps an entry but reads as 0 bought, so
  // all 3 purchases are left. Row 12 has no limit and therefore no number left.
  data.SetBuyCountData(SCShopBuyData{.shopBuyData = {{12, 4}, {11, -3}, {13, 0}}});
  EXPECT_EQ(data.GetBuyCountData().size(), 3u);
  EXPECT_EQ(data.GetBoughtCount(11), 0);
  EXPECT_EQ(data.GetBoughtCount(12), 4);
  EXPECT_EQ(data.GetBoughtCount(99), 0);
  EXPECT_EQ(data.GetPurchasesLeft(data.GetShopCfg(2)[0]), 3);
  EXPECT_EQ(data.GetPurchasesLeft(data.GetShopCfg(2)[1]), std::nullopt);

  data.SetOneBuyCountData(SCShopBuyOneData{.shopId = 11, .buyCount = 7});
  EXPECT_EQ(data.GetPurchasesLeft(data.GetShopCfg(2)[0]), 0);
  // The largest unsigned count is clamped. Wrapped into a signed number it would be -1, read as
  // nothing bought, and the used-up row would open again.
  data.SetOneBuyCountData(SCShopBuyOneData{.shopId = 11, .buyCount = std::numeric_limits<uint32_t>::max()});
  EXPECT_EQ(data.GetBoughtCount(11), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(data.GetPurchasesLeft(data.GetShopCfg(2)[0]), 0);
}

TEST_F(ShopDataTest, TheReminderShowsTheWithdrawableCountOnlyAfterTheFirstLogin) {
  EXPECT_EQ(data.GetYBCount(), 0u);
  data.SetYBCount(40);
  EXPECT_EQ(data.GetShowMind(), 0);
  data.SetFirstLogin(true);
  EXPECT_EQ(data.GetShowMind(), 40);
  data.SetFirstLogin(false);
  EXPECT_EQ(data.GetShowMind(), 0);
}

TEST_F(ShopDataTest, AWithdrawableCountPastTheSignedRangeIsClamped) {
  data.SetFirstLogin(true);
  // 0x80000000 is the first count that a signed 32-bit number cannot hold. GetYBCount keeps it
  // whole, while the two signed readers clamp to 2147483647.
  for (const uint32_t count : {0x80000000u, std::numeric_limits<uint32_t>::max()}) {
    data.SetYBCount(count);
    EXPECT_EQ(data.GetYBCount(), count);
    EXPECT_EQ(data.GetWithdrawNum(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(data.GetShowMind(), std::numeric_limits<int32_t>::max());
  }
}

TEST_F(ShopDataTest, ASecondDataObjectIsComplainedOfAndTheFirstStays) {
  {
    ShopData second{ShopData::ShopClasses{}};
    EXPECT_TRUE(log.Contains("[ShopData] Attemp to create a singleton twice !"));
    EXPECT_EQ(ShopData::Instance, &data);
  }
  // Checked again after the second object is gone: its destructor must leave the pointer to the
  // first one alone.
  EXPECT_EQ(ShopData::Instance, &data);
}

}  // namespace
}  // namespace ostrel::test
