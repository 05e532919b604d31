/*
 * Checks what a server message about missing money leads to: a notice naming the currency and, for
 * ingots, an offer to recharge.
 */
#include "client/game/sysmsg/NotEnoughNotice.h"

#include <gmock/gmock.h>

#include "client/ports/RechargePort.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts the offers instead of showing one.
struct FakeRecharge : RechargePort {
  void ShowAddYBTips() override { ++offers; }
  int offers = 0;
  Binding binding{*this};
};

class NotEnoughNoticeTest : public testing::Test {
 protected:
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::Notices notices;
  FakeRecharge recharge;
  NotEnoughNotice notice;
};

// Kind 0 gives a notice alone, and kind 3 gives a notice and one offer. The last check makes sure
// the message type was known to the client.
TEST_F(NotEnoughNoticeTest, TheServersMessageNamesTheMoneyShortAndIngotsOfferARecharge) {
  server.Push(SCSendNotEnough{.currencyType = 0, .currencyCount = 1000});
  EXPECT_EQ(recharge.offers, 0);
  server.Push(SCSendNotEnough{.currencyType = 3, .currencyCount = 50});
  EXPECT_EQ(recharge.offers, 1);
  EXPECT_THAT(notices.Shown(), ElementsAre("绑定金币不足", "元宝不足"));
  EXPECT_FALSE(ui.log.Contains("Unknow protocol"));
}

// An unnamed kind must not reach the player as a blank or broken notice.
TEST_F(NotEnoughNoticeTest, AKindWithoutANameIsOnlyLogged) {
  server.Push(SCSendNotEnough{.currencyType = 99});
  EXPECT_THAT(notices.Shown(), IsEmpty());
  EXPECT_TRUE(ui.log.Contains("not enough money of an unknown kind: 99"));
}

}  // namespace
}  // namespace ostrel
