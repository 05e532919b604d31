/*
 * Feeds the limited-time shop with server messages, then checks its open state, the texts on
 * screen and the requests it sends back. The fixture sets the server clock to NOW first, and the
 * tests give sale ends and renewal times mostly as offsets from it in seconds. A sale needs both
 * State and Goods before Open is of use. Taking sent requests empties the record, so each check
 * covers only what was sent since the last one.
 */
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/limittimeshop/LimitTimeShopView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int64_t NOW = 500'000'000;

// Row 1 sells once at 78 ingots (formerly 100), row 2 has no former price and no limit.
FlashsaleConfig Cfg() {
  return FlashsaleConfig::FromJson(*Json::Parse(R"({"refreshYb": 88, "list": [
    {"index": 1, "type": 3, "price": 78, "oldPrice": 100, "limitCount": 1,
     "item": {"type": 0, "id": 1001, "bind": 1, "count": 1, "effect": 43}},
    {"index": 2, "type": 3, "price": 188888, "oldPrice": -1,
     "item": {"type": 0, "id": 1863, "bind": 1, "count": 1, "effect": 41, "superscript": 5}}],
    "showlist": [{"type": 0, "id": 1863, "bind": 1, "count": 1, "effect": 41, "superscript": 5}]})"));
}

class LimitTimeShopTest : public testing::Test {
 protected:
  // The body runs once the members below exist, so both controllers are there to receive the time.
  // The item's name has to be delivered too, as a test looks for 新手剑 on screen.
  LimitTimeShopTest() {
    server.Push(SCHeartBeatAck{.server_time = NOW});
    items.Deliver(1001, 1, "新手剑");
  }

  // end is 64 bits wide so that callers can write NOW + n. The message holds 32 bits, so a
  // negative end would wrap to a far future one. 0 stands for no sale.
  void State(int64_t end, uint8_t state = 1) {
    server.Push(SCLimitShopState{.end_time = static_cast<uint32_t>(end), .state = state});
  }
  // The default renewal lies an hour ahead, which keeps renewal requests out of tests about other
  // things. Pass 0 to make a renewal due at once.
  void Goods(std::vector<LimitShopRow> rows, int64_t fresh = NOW + 3600) {
    SCLimitShopInfo info;
    info.fresh_time = static_cast<uint32_t>(fresh);
    info.data_list = std::move(rows);
    server.Push(info);
  }
  LimitTimeShopView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::LimitTimeShopView);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // Takes all CSLimitShopRep messages and counts just the ASK ones. A pending BUY or REFRESH is
  // lost with them, so take those first if a test needs them.
  size_t Asks() {
    size_t asks = 0;
    for (const CSLimitShopRep& sent : server.Take<CSLimitShopRep>())
      asks += sent.type == LimitTimeShopCtrl::ASK;
    return asks;
  }

  // Members are destroyed from the bottom up: the controllers go before the interface, server and
  // role they were built on.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  LimitTimeShopCtrl ctrl{Cfg()};
};

TEST_F(LimitTimeShopTest, TheSaleIsOpenWithAFutureEndAStateAndGoods) {
  LimitTimeShopData& data = ctrl.Data();
  State(NOW + 600);
  EXPECT_FALSE(data.IsOpenLimitTimeShop());  // No goods yet.
  Goods({{.index = 1, .count = 0, .shopIndex = 1}});
  EXPECT_TRUE(data.IsOpenLimitTimeShop());
  State(NOW + 600, 0);
  EXPECT_FALSE(data.IsOpenLimitTimeShop());
  // An end one second in the past closes the sale even with state 1, and the time left is held at
  // 0 instead of going to -1.
  State(NOW - 1);
  EXPECT_FALSE(data.IsOpenLimitTimeShop());
  EXPECT_EQ(data.GetRemainTime(), 0);
  State(0);
  EXPECT_FALSE(data.IsOpenLimitTimeShop());
  EXPECT_EQ(data.GetLimitTimeShopCost(), 88);
}

TEST_F(LimitTimeShopTest, TheGoodsShowTheirPricesAndPurchasesLeftAndBuyByPlace) {
  State(NOW + 600);
  // Row 1 has count 1 against a limitCount of 1, so nothing is left of it and it shows 已售罄.
  Goods({{.index = 1, .count = 1, .shopIndex = 1}, {.index = 2, .count = 0, .shopIndex = 2}});
  Open();
  // This also clears the opening's request, so that the purchase is the single message found after
  // the tap.
  EXPECT_EQ(Asks(), 1u);
  EXPECT_TRUE(ShowsText("原价：100"));
  EXPECT_TRUE(ShowsText("原价：非卖品"));
  EXPECT_TRUE(ShowsText("现价：188888"));
  EXPECT_TRUE(ShowsText("已售罄"));
  EXPECT_TRUE(ShowsText("新手剑"));
  const auto* list = View().GetGoodsList();
  ASSERT_NE(list, nullptr);
  Tap(FindByName("btn_time_limit_buy", list->GetItemAt(1)->GetView().get()));
  EXPECT_THAT(server.Take<CSLimitShopRep>(),
              ElementsAre(testing::AllOf(Field(&CSLimitShopRep::type, LimitTimeShopCtrl::BUY),
                                         Field(&CSLimitShopRep::index, 1))));
}

TEST_F(LimitTimeShopTest, TheTimeLeftFollowsTheServerAndTheEndClosesTheWindow) {
  State(NOW + 3600);
  Goods({{.index = 1, .count = 0, .shopIndex = 1}});
  Open();
  EXPECT_TRUE(ShowsText("0天1时0分0秒"));
  State(NOW + 7200);  // The sale is extended.
  // The text follows on a tick, so the test runs past one second. About 7198 of the 7200 seconds
  // are then left, and the seconds are kept out of the comparison.
  ui.RunFor(1.1);
  EXPECT_TRUE(ShowsText("0天1时59分"));
  State(NOW + 3);
  ui.RunFor(4);
  EXPECT_FALSE(View().IsOpen());
  // A state message that ends the sale closes an open window whatever its state.
  State(NOW + 3600);
  Open();
  ASSERT_TRUE(View().IsOpen());
  // No time is run after this message: the window must close on its arrival, not on a later tick.
  State(0, 1);
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(LimitTimeShopTest, ADueRenewalIsAskedForOnceASecondUntilTheWindowIsReleased) {
  State(NOW + 3600);
  Goods({{.index = 1, .count = 0, .shopIndex = 1}}, 0);
  Open();
  EXPECT_EQ(Asks(), 2u);  // The opening, and the first tick with no renewal time held.
  ui.RunFor(3.05);
  EXPECT_EQ(Asks(), 3u);
  Goods({{.index = 1, .count = 0, .shopIndex = 1}}, NOW + 3600);
  ui.RunFor(2);
  EXPECT_EQ(Asks(), 0u);
  Goods({{.index = 1, .count = 0, .shopIndex = 1}}, 0);
  View().Close();
  ui.RunFor(10);  // Closed, then released.
  // Drops what was asked between the close and the release. The three seconds after it would bring
  // three more requests if the ticking went on.
  server.Take<CSLimitShopRep>();
  ui.RunFor(3);
  EXPECT_EQ(Asks(), 0u);
}

TEST_F(LimitTimeShopTest, ARefreshAsksUntilThePlayerSaysNotToAgain) {
  State(NOW + 3600);
  Goods({{.index = 1, .count = 0, .shopIndex = 1}});
  Open();
  server.Take<CSLimitShopRep>();
  Tap(FindByName("btn_refresh_time_limit_shop"));
  Alert* alert = View().GetRefreshAlert();
  ASSERT_NE(alert, nullptr);
  ui.FinishLoading(*alert);
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_TRUE(ShowsText("是否花费88元宝立即刷新商品"));
  // Ticked before OK, so the choice is confirmed together with the refresh. The second press then
  // sends REFRESH without opening the dialog.
  alert->OnClickCheckBox();
  Tap(alert->ui.Find("btn_OK"));
  EXPECT_THAT(server.Take<CSLimitShopRep>(),
              ElementsAre(Field(&CSLimitShopRep::type, LimitTimeShopCtrl::REFRESH)));
  Tap(FindByName("btn_refresh_time_limit_shop"));
  ui.RunFor(0.1);
  EXPECT_FALSE(alert->IsOpen());
  EXPECT_THAT(server.Take<CSLimitShopRep>(),
              ElementsAre(Field(&CSLimitShopRep::type, LimitTimeShopCtrl::REFRESH)));
}

}  // namespace
}  // namespace ostrel::test
