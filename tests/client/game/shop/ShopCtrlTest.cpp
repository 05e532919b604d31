/*
 * Checks the shop controller between a fake server and the shop port: purchases go out as
 * requests, while bought counts and withdrawable ingots come back as pushed messages that update
 * its data and the reminder. The fixture sets up UI, server and role before the controller, which
 * is built on a one-row shop.
 */
#include "client/game/shop/ShopCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/exchange/ExchangeShopPort.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// One class under key 1 with a single row: id 11 sells item 500 for 20 of money type 3.
ShopData::ShopClasses Classes() {
  ShopData::ShopClasses classes;
  classes[1] = ShopData::ReadClass(
      *Json::Parse(R"([{"items": [{"id": 11, "item": 500, "price": [{"type": 3, "price": 20}]}]}])"),
      "common");
  return classes;
}

class ShopCtrlTest : public testing::Test {
 protected:
  int Remind() const { return RemindManager::Instance->GetRemind(RemindName::GetRmbYb); }

  LogCapture log;
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  ShopCtrl shop{Classes()};
};

TEST_F(ShopCtrlTest, APurchaseSendsTheRowAndCountAndOnlyTheAutoUseFlag) {
  struct Case {
    std::optional<int> auto_use;
    uint8_t sent;
  };
  // A missing flag and 0 are both sent as 0.
  for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 1}}) {
    ShopCtrl::BuyItemFromStore(11, 4, 500, c.auto_use);
    const auto sent = server.Take<CSBuyItemFromStore>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].buy_id, 11);
    EXPECT_EQ(sent[0].buy_count, 4);
    EXPECT_EQ(sent[0].auto_use, c.sent);
  }
}

TEST_F(ShopCtrlTest, ServesTheShopPortAndHandsTradeOnThroughTheExchangeChain) {
  // Created after the controller, so port calls go through it first; the row and the purchases
  // below still have to reach the shop.
  ExchangeShopPort exchange;
  ASSERT_TRUE(ShopPort::Get().GetItemPriceCfg(500).has_value());
  EXPECT_EQ(ShopPort::Get().GetItemPriceCfg(500)->id, 11);
  EXPECT_EQ(ShopPort::Get().GetMoneyObjAttrIndex(3), OBJ_ATTR::ACTOR_GOLD);
  EXPECT_EQ(ShopPort::Get().GetMoneyTypeIcon(4), "");
  ShopPort::Get().BuyItemFromStore(11, 2);
  ShopPort::Get().BuyAndUseItemFromStore(11, 1);
  const auto sent = server.Take<CSBuyItemFromStore>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].auto_use, 0);
  EXPECT_EQ(sent[1].auto_use, 1);
}

TEST_F(ShopCtrlTest, BoughtCountsArriveWholeAndOneByOne) {
  server.Push(SCShopBuyOneData{.shopId = 11, .buyCount = 2});
  EXPECT_EQ(shop.Data().GetBoughtCount(11), 2);
  // The whole list replaces the earlier counts, so row 11, absent from it, falls from 2 to 0.
  server.Push(SCShopBuyData{.shopBuyData = {{12, 5}}});
  EXPECT_EQ(shop.Data().GetBoughtCount(11), 0);
  EXPECT_EQ(shop.Data().GetBoughtCount(12), 5);
  server.Push(SCReplyBuyItemResult{.is_succeed = 0});
  EXPECT_EQ(shop.Data().GetBuyResult(), 0);
}

TEST_F(ShopCtrlTest, TheWithdrawalReminderRunsFromTheFirstLoginToTheWithdrawButton) {
  // Without the first-login flag the 30 withdrawable ingots raise no reminder.
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 30});
  EXPECT_EQ(Remind(), 0);
  ShopPort::Get().SetFirstLogin(true);
  ShopPort::Get().GetYBCount();
  EXPECT_EQ(server.Take<CSInquireCanExtractIngot>().size(), 1u);
  // The same answer now counts, because the flag was set before it arrived.
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 30});
  EXPECT_EQ(Remind(), 30);
  EXPECT_EQ(shop.GetRemindNum("Other"), std::nullopt);
  shop.ClearFirstLoginRemind();
  EXPECT_EQ(Remind(), 0);
}

TEST_F(ShopCtrlTest, EveryChangeOfTheIngotsZeroesTheCountAndAsksAgainOnce) {
  // With the flag set, the pushed 30 raises the reminder, so the zero below comes from the ingot
  // change.
  shop.Data().SetFirstLogin(true);
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 30});
  shop.GetYBCountByServer(30);
  const auto withdrawn = server.Take<CSWithdrawIngotReq>();
  ASSERT_EQ(withdrawn.size(), 1u);
  EXPECT_EQ(withdrawn[0].withdraw_num, 30);
  // Bound gold is another attribute and must not trigger an inquiry; the change of ACTOR_GOLD
  // sends exactly one.
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_GOLD, 5);
  EXPECT_EQ(server.Take<CSInquireCanExtractIngot>().size(), 0u);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 130);
  EXPECT_EQ(shop.Data().GetYBCount(), 0u);
  EXPECT_EQ(Remind(), 0);
  EXPECT_EQ(server.Take<CSInquireCanExtractIngot>().size(), 1u);
}

}  // namespace
}  // namespace ostrel::test
