/*
 * Checks the month card feature from its plain calculations up to the window on screen. Two tests
 * call static functions of MonthCardData directly, and the others work through a fixture that
 * joins a fake server, a fake role and a MonthCardCtrl. Card states arrive as pushed server
 * messages and expiries as role attributes; results are read back from widgets, from MonthCardPort
 * or from the requests the fake server received. The test UI has to run between a push and a look
 * at the window, so the helpers run it for a short time.
 */
#include "client/game/monthcard/MonthCardCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/monthcard/MonthCardData.h"
#include "client/game/monthcard/MonthCardView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/MonthCardPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::SizeIs;

constexpr int64_t NOW = 500'000'000;  // Server mini-time.
constexpr int64_t DAY = 86400;

// A card in state 1 counts with its renewal price and a card in state 0 with its purchase price;
// the s_ fields are the lower set used for buying all three at once. With states 1, 0, 0 the total
// is 50 + 98 + 198 = 346 and the bundle is 45 + 88 + 178 = 311.
TEST(MonthCardDataTest, PricesFollowEachCardsState) {
  const Json cards = *Json::Parse(R"([
    {"buyNeedYB": 60, "renewalNeedYB": 50, "s_BuyYB": 55, "s_renewalYB": 45},
    {"buyNeedYB": 98, "renewalNeedYB": 70, "s_BuyYB": 88, "s_renewalYB": 60},
    {"buyNeedYB": 198, "renewalNeedYB": 150, "s_BuyYB": 178, "s_renewalYB": 140}])");
  const MonthCardData::Prices prices = MonthCardData::PricesOf(cards, {1, 0, 0});
  EXPECT_THAT(prices.card, ElementsAre(50, 98, 198));
  EXPECT_EQ(prices.total, 346);
  EXPECT_EQ(prices.buy_all, 311);
  EXPECT_EQ(MonthCardData::PricesOf(cards, {1, 1, 1}).buy_all, 45 + 60 + 140);
  // An empty table gives a total of 0 instead of failing.
  EXPECT_EQ(MonthCardData::PricesOf(Json{}, {0, 0, 0}).total, 0);
}

// ctrl is declared last, so it is built after the server, role and clock and destroyed before
// them. The constructor body runs once all members exist, so the heartbeat finds a TimeCtrl that
// can take the server time.
class MonthCardTest : public testing::Test {
 protected:
  MonthCardTest() { server.Push(SCHeartBeatAck{.server_time = NOW}); }

  // Takes the states of cards 1, 2 and 3 in that order. Tests call it before or after Open; the
  // short run lets a window that is already open redraw.
  void States(uint8_t a, uint8_t b, uint8_t c) {
    server.Push(SCMonthCardState{.cardState = {a, b, c}});
    ui.RunFor(0.1);
  }
  MonthCardView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::MonthCard);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  std::string TimeLine(int card) { return View().ui.Rich("rich_time" + std::to_string(card)).getString(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  TimeCtrl time;
  MonthCardCtrl ctrl;
};

// The expiry is server mini-time while now is a converted timestamp, so TimeLineOf has to bring
// both to one base. The first case leaves 93839 seconds, which split into 1 day, 2 hours, 3
// minutes and a dropped 59 seconds. An expiry equal to now already counts as expired.
TEST_F(MonthCardTest, TheTimeLineShowsDaysHoursAndMinutesOfAHeldCard) {
  const double now = static_cast<double>(TimeCtrl::GetTimeStampByMiniTime(NOW));
  struct Case {
    int state;
    double expiry;
    bool shown;
    bool keep;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, NOW + DAY + 2 * 3600 + 3 * 60 + 59, true, false, "剩余：1天2时3分"},  // The seconds are dropped.
      {1, NOW - 10, true, false, "已过期"},
      {1, NOW, true, false, "已过期"},
      {1, 0, true, true, ""},            // Never held: the line keeps what it had.
      {0, NOW + DAY, false, false, ""},  // Not held: hidden whatever the slot holds.
      {2, NOW + DAY, false, false, ""},
  };
  for (const Case& c : cases) {
    const MonthCardData::TimeLine line = MonthCardData::TimeLineOf(c.state, c.expiry, now);
    EXPECT_EQ(line.shown, c.shown) << c.expiry;
    EXPECT_EQ(line.keep, c.keep) << c.expiry;
    // The text matters only when the line is shown and rewritten, so it is not compared in the
    // other cases.
    if (c.shown && !c.keep) EXPECT_EQ(line.text, c.text) << c.expiry;
  }
}

// Types 1 and 2 read separate role attributes and return the stored mini-time unchanged. Types 0
// and 4 lie outside the three cards and give 0, the same answer as a card whose expiry was never
// set.
TEST_F(MonthCardTest, TheExpiriesServeTheFeaturesThatGrantACardsPrivileges) {
  EXPECT_EQ(MonthCardPort::Get().GetMonthCardTimeByType(2), 0);
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE, NOW + DAY);
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, NOW + 2 * DAY);
  EXPECT_EQ(MonthCardPort::Get().GetMonthCardTimeByType(2), NOW + DAY);
  EXPECT_EQ(MonthCardPort::Get().GetMonthCardTimeByType(1), NOW + 2 * DAY);
  EXPECT_EQ(MonthCardPort::Get().GetMonthCardTimeByType(4), 0);
  EXPECT_EQ(MonthCardPort::Get().GetMonthCardTimeByType(0), 0);
}

// monthType is the card's number counted from 1; opType 1 buys and 2 renews. A single card is
// requested at the tap itself, without a confirmation. Before any state message card 1 is treated
// as not held.
TEST_F(MonthCardTest, ACardButtonBuysOrRenewsByTheCardsState) {
  Open();
  EXPECT_EQ(View().ui.Button("btn_vipCard1").getTitleText(), "购买");
  EXPECT_FALSE(View().ui.Rich("rich_time1").isVisible());
  States(1, 0, 0);
  EXPECT_EQ(View().ui.Button("btn_vipCard1").getTitleText(), "续费");
  EXPECT_EQ(View().ui.Button("btn_vipCard2").getTitleText(), "购买");
  EXPECT_TRUE(View().ui.Image("img_ze1").isVisible());
  EXPECT_FALSE(View().ui.Image("img_ze2").isVisible());
  Tap(View().ui.Button("btn_vipCard1"));
  Tap(View().ui.Button("btn_vipCard3"));
  EXPECT_THAT(server.Take<CSMonthCardOp>(),
              ElementsAre(AllOf(Field(&CSMonthCardOp::monthType, 1), Field(&CSMonthCardOp::opType, 2)),
                          AllOf(Field(&CSMonthCardOp::monthType, 3), Field(&CSMonthCardOp::opType, 1))));
}

TEST_F(MonthCardTest, BuyingAllAsksWithTheBuyAllPriceFirst) {
  States(1, 0, 0);
  Open();
  Tap(View().ui.Button("btn_buyAll"));
  Alert* confirm = View().GetBuyAllAlert();
  ASSERT_NE(confirm, nullptr);
  // The alert loads separately from the window behind it, so its text can be searched for only
  // after this.
  ui.FinishLoading(*confirm);
  // The table's card 1 renews for 45 and cards 2 and 3 are bought for 178 and 268 in the bundle.
  EXPECT_THAT(VisibleTexts(), testing::Contains("一次购买三张月卡，共需491元宝，是否购买？"));
  EXPECT_THAT(server.Take<CSMonthCardOp>(), SizeIs(0));
  // Only the OK sends the request, in which monthType 0 with opType 4 stands for all three cards.
  confirm->OnClickOK();
  EXPECT_THAT(server.Take<CSMonthCardOp>(),
              ElementsAre(AllOf(Field(&CSMonthCardOp::monthType, 0), Field(&CSMonthCardOp::opType, 4))));
}

TEST_F(MonthCardTest, TimeLeftIsTheExpiryAgainstTheServersClock) {
  // The server's clock is far from the device's: the line must count from the server's.
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, NOW + DAY + 3600 + 120 + 30);
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE, NOW - 5);
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE, NOW + DAY);
  States(1, 1, 0);
  Open();
  EXPECT_EQ(TimeLine(1), "剩余：1天1时2分");
  EXPECT_EQ(TimeLine(2), "已过期");
  EXPECT_EQ(View().ui.Button("btn_vipCard2").getTitleText(), "续费");
  // Card 3 has an expiry a day ahead but state 0, so its line stays hidden: the state decides
  // before the attribute.
  EXPECT_FALSE(View().ui.Rich("rich_time3").isVisible());
  // The timer follows the clock; a new expiry redraws the window.
  ui.RunFor(60.5);
  // A little over 60 seconds have passed, so the 2 minutes and 30 seconds beyond the hour have
  // shrunk to 1 minute and a rest that is cut.
  EXPECT_EQ(TimeLine(1), "剩余：1天1时1分");
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE, NOW + 3 * DAY);
  ui.RunFor(0.1);
  EXPECT_EQ(TimeLine(2), "剩余：2天23时58分");
}

// The window can be left by its own button, not only by a tap beside it.
TEST_F(MonthCardTest, TheCloseButtonShowsAndLeavesTheWindow) {
  Open();
  const Node& close = View().ui.Get("btn_close_window");
  EXPECT_TRUE(DrawsOnTop(close));
  Tap(close);
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
}

// Each price, total and gift count is drawn in digits on top of the card panels.
TEST_F(MonthCardTest, ThePricesAndGiftCountsAreDrawnOnTop) {
  States(1, 0, 0);
  Open();
  // Card 1 renews for 50, cards 2 and 3 sell for 198 and 298; all three 546, bought at once 45 + 178 + 268;
  // the gifts are 1, 4 and 6 potions.
  const std::string shown[] = {"50", "198", "298", "546", "491", "1", "4", "6"};
  for (int number = 1; number <= 8; ++number) {
    // Numbers 1 to 3 are the card prices, 4 the total, 5 the bundle price and 6 to 8 the gift
    // counts. The assert ends the test before a null number is dereferenced.
    ASSERT_NE(View().GetNumber(number), nullptr);
    const Node& bar = *View().GetNumber(number)->GetView();
    std::string digits;
    for (const auto& digit : FindAll<XImage>(&bar)) {
      const std::string path = digit->getTexturePath();
      // A digit is recognised by its picture, from the one character after the last underscore of
      // the texture path. The comparison therefore needs one picture per digit, found in reading
      // order.
      digits += path.substr(path.rfind('_') + 1, 1);
      EXPECT_TRUE(PictureShowsOnTop(*digit, bar)) << "a digit of number " << number;
    }
    EXPECT_EQ(digits, shown[number - 1]) << "number " << number;
  }
  for (int card = 1; card <= 3; ++card) {
    ASSERT_NE(View().GetGiftCell(card), nullptr);
    EXPECT_TRUE(IsReachable(*View().GetGiftCell(card)->GetView())) << "the gift of card " << card;
  }
}

}  // namespace
}  // namespace ostrel::test
