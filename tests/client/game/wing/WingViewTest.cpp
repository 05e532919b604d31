/*
 * Runs the older wing window, its clear warning and the gift popup against a fake server, role and
 * item source. The worn wing and its stars come from role attributes, while upgrade progress comes
 * from SCWingInfo; clicks are checked through the requests they send. Refreshes happen in later UI
 * passes, so the tests step before reading, and RunFor moves the timers for request spacing, star
 * changes and countdowns.
 */
#include "client/game/wing/older/WingView.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/game/wing/older/WingDialogView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/DeviceTimeZone.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int FIRST_WING = 8101;  // Grade 1: ten entries of {progress needed, material count}.
constexpr int CLEAR_WING = 8103;  // The table's clearLevel.
constexpr int MATERIAL = 8200;
constexpr int STONE = 493;

class WingViewTest : public testing::Test {
 protected:
  // These items are delivered before any window asks for them. The gift test leaves its own item
  // out on purpose, to see the popup wait.
  WingViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    items.Deliver(FIRST_WING, 1, "天使之翼");
    items.Deliver(CLEAR_WING, 1, "幻影之翼");
    items.Deliver(MATERIAL, 1, "羽翼精华");
    items.Deliver(STONE, 1, "魂石");
  }
  ~WingViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  WingView& View() { return wing.View(); }
  // The attributes are written directly because nothing is open yet. A change under an open window
  // goes through SetAttr, as in the falling-stars test.
  void Open(int wing_id, int star) {
    role.attrs[OBJ_ATTR::ACTOR_SWING_ID] = wing_id;
    role.attrs[OBJ_ATTR::ACTOR_SWING_EXP] = star;
    ViewManager::Instance->Open(ViewName::Wing);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Counts the upgrade requests and removes them, so each call covers only the time since the
  // last.
  size_t Sent() { return server.Take<CSWingUpGradeReq>().size(); }

  // Destruction runs in reverse: the wing controller goes first, while the role, items, time and
  // server it works with still exist.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  TimeCtrl time;
  WingCtrl wing;
};

TEST_F(WingViewTest, AutomaticUpgradingAsksAfterEachAnswerAndARefusalEndsIt) {
  Open(FIRST_WING, 0);
  test::Tap(&View().ui.Get("btn_auto_peiyang"));
  ui.Step();
  ui.Step();
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_auto_peiyang")), "停止升级");
  // An accepted answer keeps the chain going: exactly one further request follows it.
  server.Push(SCWingInfo{.star = 5, .result = 1});
  ui.RunFor(0.3);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_wing_prog")), "5/10");
  // The refusal's stop and its full refresh come in one pass; the stop goes first, so nothing more is asked.
  server.Push(SCWingInfo{.star = 0, .result = 0});
  // A second is far longer than the 0.2 s between requests, so a chain that had survived would
  // show here.
  ui.RunFor(1);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_FALSE(View().IsAutoUp());
  EXPECT_FALSE(View().IsUpgradePending());
  EXPECT_EQ(wing.Data().GetWingStar(), 5);  // A refusal keeps the progress.
  EXPECT_EQ(test::TextOf(View().ui.Get("btn_auto_peiyang")), "自动升级");
}

TEST_F(WingViewTest, TwoRequestsAreNeverCloserThanAFifthOfASecond) {
  Open(FIRST_WING, 0);
  test::Tap(&View().ui.Get("btn_peiyang"));
  test::Tap(&View().ui.Get("btn_peiyang"));  // Still pending: only the preview changes.
  ui.Step();
  ui.Step();
  EXPECT_EQ(Sent(), 1u);
  EXPECT_THAT(View().Preview(), Not(IsEmpty()));  // Star 2 over star 1 of grade 1.
  ui.RunFor(0.1);
  // This tap comes about 0.1 s after the first request. It is delayed and not dropped: nothing has
  // gone at 0.15 s, and one request has by 0.25 s.
  test::Tap(&View().ui.Get("btn_peiyang"));
  ui.RunFor(0.05);
  EXPECT_EQ(Sent(), 0u);
  ui.RunFor(0.1);
  EXPECT_EQ(Sent(), 1u);
  ui.RunFor(2.1);  // The manual preview clears itself.
  EXPECT_THAT(View().Preview(), IsEmpty());
}

TEST_F(WingViewTest, FallingStarsGoOutHighestFirst) {
  Open(FIRST_WING, 5);
  ui.RunFor(0.1);
  EXPECT_EQ(View().LitStars(), 5);
  role.SetAttr(OBJ_ATTR::ACTOR_SWING_EXP, 2);
  ui.Step();
  // Going from 5 stars to 2, nothing changes for the first 0.45 s. Then one star goes out about
  // every 0.1 s, through 4 and 3, and it stops at 2.
  const std::pair<double, int> after[] = {{0.45, 5}, {0.1, 4}, {0.1, 3}, {0.1, 2}};
  for (const auto& [seconds, lit] : after) {
    ui.RunFor(seconds);
    EXPECT_EQ(View().LitStars(), lit);
  }
}

TEST_F(WingViewTest, WithoutAWingTheWindowShowsTheActivateButtonAndEmptyProgress) {
  Open(0, 0);
  EXPECT_TRUE(View().ui.Button("btn_activate").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_peiyang").isEnabled());
  EXPECT_EQ(test::TextOf(View().ui.Get("lbl_wing_prog")), "--/--");
  EXPECT_EQ(View().ShownPower(), 0);
  test::Tap(&View().ui.Get("btn_activate"));
  // Activation has its own message here and is not an upgrade request.
  EXPECT_THAT(server.Take<CSWingActReq>(), SizeIs(1));
}

TEST_F(WingViewTest, AStoneCellStopsAutomaticUpgradingAndOpensTheInjectingTip) {
  Open(FIRST_WING, 0);
  test::Tap(&View().ui.Get("btn_auto_peiyang"));
  // Cell 1 holds stone 493, whose tip is then opened with the wing-stone origin.
  View().OnClickHunshiCallBack(1);
  EXPECT_FALSE(View().IsAutoUp());
  ASSERT_THAT(items.tips, SizeIs(1));
  EXPECT_EQ(items.tips[0].item.item_id, STONE);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_WING_STONE);
  // The tip's closing reaches the window by its name.
  ViewManager::Instance->FlushView(ViewName::Wing, 0, "close_item_tip");
  ui.Step();
  EXPECT_THAT(View().Preview(), IsEmpty());
}

TEST_F(WingViewTest, ClosingWithProgressAtTheClearLevelWarnsAndCancelLeaves) {
  Open(CLEAR_WING, 0);
  // A progress of 10 on the wing at the clear level gives the player something to lose, so closing
  // has to ask first.
  server.Push(SCWingInfo{.star = 10, .result = 1});
  ui.Step();
  View().OnCloseHandler();
  ASSERT_NE(View().ClearDialog(), nullptr);
  WingDialogView& dialog = *View().ClearDialog();
  ui.FinishLoading(dialog);
  ui.Step();
  // The window waits behind the warning; cancelling then closes both.
  EXPECT_TRUE(View().IsOpen());
  test::Tap(&dialog.ui.Get("btn_cancel"));
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_FALSE(View().IsOpen());
}

// The clear is at 06:00 of the server's next calendar day, whatever zone the device is set to.
TEST_F(WingViewTest, TheClearCountdownRunsToSixOnTheServersNextDay) {
  // UTC is eight hours away from the server's zone, so a countdown worked out in the device's zone
  // would differ from the expected texts.
  const DeviceTimeZone device("UTC");
  constexpr int64_t SERVER_MIDNIGHT = 1767196800;  // 2026-01-01 00:00 at UTC+8.
  const struct {
    int64_t since_midnight;
    // At 01:00 there are 23 hours to midnight and 6 more, so 29:00:00. At 23:59:30 it is 30
    // seconds and 6 hours, and the day after is not taken.
    const char* shown;
  } cases[] = {{3600, "29:00:00"}, {23 * 3600 + 59 * 60 + 30, "06:00:30"}};
  for (const auto& c : cases) {
    // Server time travels as seconds since MINI_TIME_BASE, so the base is subtracted here.
    server.Push(SCHeartBeatAck{.server_time = SERVER_MIDNIGHT + c.since_midnight - MINI_TIME_BASE});
    ui.Step();
    auto dialog = NewView<WingDialogView>();
    dialog->Open();
    ui.FinishLoading(*dialog);
    ui.Step();
    EXPECT_EQ(test::TextOf(dialog->ui.Get("lbl_clear_cd")), c.shown) << c.since_midnight;
    ui.RunFor(1.05);
    // One tick has passed in the 1.05 s, so adding 1 gives back the full span from the moment of
    // opening.
    EXPECT_EQ(dialog->SecondsLeft() + 1,
              static_cast<int>(WingDialogView::NextClearTime(SERVER_MIDNIGHT + c.since_midnight, 8 * 3600) -
                               (SERVER_MIDNIGHT + c.since_midnight)));
  }
}

TEST_F(WingViewTest, TheGiftPopupWaitsForItsItemThenFillsItselfOnce) {
  constexpr int GIFT = 9901;
  auto popup = NewView<WindBuyGiftView>();
  int bought = 0;
  popup->SetViewData(
      GIFT, 88, [&bought] { ++bought; }, "{wordcolor;ff0000;限时}");
  ui.FinishLoading(*popup);
  ui.Step();
  // The item is still unknown, so the name stays empty and the popup keeps waiting.
  EXPECT_TRUE(popup->IsWaitingForConfig());
  EXPECT_EQ(test::TextOf(popup->ui.Get("lbl_item_name")), "");
  // The delivery alone fills the open popup; SetViewData is not called again.
  items.Deliver(GIFT, 1, "翅膀礼包");
  ui.Step();
  EXPECT_FALSE(popup->IsWaitingForConfig());
  EXPECT_EQ(test::TextOf(popup->ui.Get("lbl_item_name")), "翅膀礼包");
  EXPECT_EQ(test::TextOf(popup->ui.Get("label_cost")), "88");
  // OK runs the callback once and closes the popup.
  test::Tap(&popup->ui.Get("btn_OK"));
  EXPECT_EQ(bought, 1);
  EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace ostrel::test
