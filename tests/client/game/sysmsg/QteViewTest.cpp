/*
 * Tests the quick-time popup, in which three buttons must be tapped before a deadline. A challenge
 * enters through the message controller, the taps act on the real buttons, and the outcome is read
 * from the requests that reach the fake server. A challenge may send one result at most, 1 for
 * success or 0 for time run out.
 */
#include "client/game/sysmsg/QteView.h"

#include <gmock/gmock.h>

#include <set>

#include "client/game/common/QteType.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "engine/AnimateSprite.h"
#include "protocolcommon/protocol/SysMsgMessages.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QteViewTest : public testing::Test {
 protected:
  // The deadline is a moment on the server's clock, not a duration, so a negative number gives a
  // challenge that is already over.
  void Challenge(double seconds) {
    sys_msg.OnQTEInfo({QteType::QTE_TYPE_JILIAN, time.GetServerTime() + seconds});
  }

  // Taking the requests removes them, so a call returns the results since the previous call.
  std::vector<int> Results() {
    std::vector<int> results;
    for (const CSQTEReq& request : server.Take<CSQTEReq>()) {
      EXPECT_EQ(request.qte_type, QteType::QTE_TYPE_JILIAN);
      results.push_back(request.qte_result);
    }
    return results;
  }

  TestUi ui;
  ConnectedGameServer server;
  UiInstanceMgr popups;
  TimeCtrl time;
  SysMsgCtrl sys_msg;
};

TEST_F(QteViewTest, TappingAllThreeButtonsReportsSuccessOnce) {
  Challenge(3);
  for (const auto& button : FindAll<XButton>()) {
    // Checked before each tap, so neither the first nor the second may have reported anything.
    EXPECT_THAT(Results(), IsEmpty());
    Tap(button);
  }
  EXPECT_FALSE(QteView::Instance->IsOpen());
  ASSERT_EQ(FindAll<AnimateSprite>().size(), 1u);
  EXPECT_EQ(FindAll<AnimateSprite>()[0]->getAnimateName(), "effect_3006");
  // Runs past the deadline of three seconds, when a timer left behind would add a failure after
  // the success.
  ui.RunFor(4);
  EXPECT_THAT(Results(), ElementsAre(1));
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(QteViewTest, RunningOutOfTimeReportsFailureAndAnExpiredChallengeNothing) {
  Challenge(-1);
  EXPECT_FALSE(QteView::Instance->IsOpen());

  Challenge(2);
  Tap(FindAll<XButton>().at(0));
  // One tap of three is not enough, so the deadline reports 0. The expired challenge before it
  // adds nothing to the list.
  ui.RunFor(2.1);
  EXPECT_FALSE(QteView::Instance->IsOpen());
  EXPECT_THAT(Results(), ElementsAre(0));
}

TEST_F(QteViewTest, ANewChallengeInTheOpenPopupNeedsAllThreeTapsAgain) {
  Challenge(5);
  Tap(FindAll<XButton>().at(0));
  Tap(FindAll<XButton>().at(1));
  // Arrives with two buttons already tapped. Those taps no longer count, and the replaced
  // challenge sends no result of its own.
  Challenge(5);
  const auto buttons = FindAll<XButton>();
  ASSERT_EQ(buttons.size(), 3u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(QteView::Instance->IsOpen()) << i;
    Tap(buttons[i]);
  }
  EXPECT_FALSE(QteView::Instance->IsOpen());
  ui.RunFor(6);
  EXPECT_THAT(Results(), ElementsAre(1));
}

TEST_F(QteViewTest, EveryShowingHasThreeButtonsAtDifferentPlaces) {
  for (int second = 0; second < 40; ++second) {
    Challenge(10);
    // A set keeps equal positions once, so a size of three means that no two buttons coincide.
    std::set<std::pair<double, double>> places;
    for (const auto& button : FindAll<XButton>())
      places.emplace(button->getPositionX(), button->getPositionY());
    EXPECT_EQ(places.size(), 3u);
    Tap(FindAll<XButton>().at(second % 3));
    // Closing by hand is neither success nor failure, so after 40 showings nothing has been sent.
    QteView::Instance->Close();
    ui.Step(1);
  }
  EXPECT_THAT(Results(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
