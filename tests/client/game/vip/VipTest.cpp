/*
 * Covers recharge grades and VIP state from the account's settings and the server's messages
 * through to the windows. Login fires an event that makes the controller ask for gift and recharge
 * information; the replies fill VipData, from which the reminder, the welfare page and the rebate
 * badges are drawn. Later grade and trial changes go through the role's attributes and trigger new
 * requests or the trial popup. The windows share the controller's state, so the order of opening,
 * closing and claiming matters.
 */
#include "client/game/vip/VipCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vip/ChargeGrades.h"
#include "client/game/vip/VipData.h"
#include "client/game/vip/VipExperienceView.h"
#include "client/game/vip/VipView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "support/FakeGameServer.h"
#include "support/ManifestLabel.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST(ChargeGradesTest, OnlyCheckedWholeNumbersBecomeGrades) {
  struct Case {
    std::string_view list;
    std::vector<int> grades;
  };
  // A piece must be digits only and between 1 and 1000000000. In the second list the letter, the
  // negative, the zero, the value one above the limit, the piece with a leading space, the empty
  // piece and 1e3 all drop out, leaving 100 and 300.
  const std::vector<Case> cases = {
      {"600,3000,9800", {600, 3000, 9800}},
      {"100,x,-5,0,1000000001, 200,,1e3,300", {100, 300}},
      {"1000000000", {1000000000}},
      {"", {1000, 2000}},        // None: the defaults.
      {"abc,-1", {1000, 2000}},  // Nothing left: the defaults.
  };
  for (const Case& c : cases) EXPECT_EQ(ChargeGrades::Parse(c.list, "1000,2000"), c.grades) << c.list;
  std::string many;
  // Forty good pieces and a trailing comma: the list is cut at MAX_GRADES and the empty last piece
  // adds nothing.
  for (int piece = 1; piece <= 40; ++piece) many += std::to_string(piece) + ",";
  EXPECT_THAT(ChargeGrades::Parse(many, "1"), SizeIs(ChargeGrades::MAX_GRADES));
}

// Grades are in hundredths of a yuan: 650 is 6.5 and 1 is 0.01, while whole amounts show no
// decimals.
TEST(ChargeGradesTest, PricesAreYuanWithoutNeedlessDecimals) {
  EXPECT_EQ(ChargeGrades::PriceText(1000), "10");
  EXPECT_EQ(ChargeGrades::PriceText(9800), "98");
  EXPECT_EQ(ChargeGrades::PriceText(650), "6.5");
  EXPECT_EQ(ChargeGrades::PriceText(1), "0.01");
}

TEST(VipViewTest, TheBarStaysWithinItsEndsAndIsFullWithoutAThreshold) {
  EXPECT_EQ(VipView::ProgressPercent(0, 100), 0);
  // 1500 of 2000 is 75 percent. Values beyond either end are held at 0 or 100, and a threshold of
  // 0 counts as reached.
  EXPECT_EQ(VipView::ProgressPercent(1500, 2000), 75);
  EXPECT_EQ(VipView::ProgressPercent(3000, 2000), 100);
  EXPECT_EQ(VipView::ProgressPercent(5, 0), 100);
  EXPECT_EQ(VipView::ProgressPercent(-5, 100), 0);
}

class VipTest : public testing::Test {
 protected:
  // The main role's record arrives as at login.
  void EnterWith(int grade, int points, int trial = 0) {
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, grade);
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_VIP_POINT, points);
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, trial);
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  }
  // Sends the list of levels whose gifts are already claimed; an empty list means the server has
  // answered and none is claimed.
  void Claimed(std::vector<uint8_t> levels) {
    server.Push(SCIssueVIPInfo{.recv_vip_reward_flag = std::move(levels)});
  }
  VipData& data() { return ctrl.Data(); }
  int Remind() const { return RemindManager::Instance->GetRemind(RemindName::VipWelfare); }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  SdkManager sdk;
  // Declared last, so the controller is built after the interface, server and role it works with,
  // and destroyed before them.
  VipCtrl ctrl;
};

TEST_F(VipTest, TheServersNotEnoughNoticeIsStillTold) {
  Notices notices;
  server.Push(SCSendNotEnough{.currencyType = 3, .currencyCount = 50});
  EXPECT_THAT(notices.Shown(), ElementsAre("元宝不足"));
}

TEST_F(VipTest, ARoleOfNoGradeAsksOnlyForTheRechargeFlags) {
  EnterWith(0, 0);
  EXPECT_THAT(server.Take<CSGetVIPInfoReq>(), IsEmpty());
  EXPECT_THAT(server.Take<CSGetChargeInfo>(), SizeIs(1));
  // The flag list reads as absent until the server has sent it, which differs from a list with
  // nothing claimed.
  EXPECT_FALSE(data().RecvVipRewardFlag());
}

TEST_F(VipTest, ATrialCountsForTheGiftRequestButNotForTheReminder) {
  // The grade is 0 but 3600 seconds of trial remain: that is enough to ask for the gift list, yet
  // vip_level stays 0 and no gift counts as reached.
  EnterWith(0, 0, 3600);
  EXPECT_THAT(server.Take<CSGetVIPInfoReq>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSGetChargeInfo>(), SizeIs(1));
  Claimed({});
  EXPECT_EQ(Remind(), 0);
  EXPECT_EQ(data().vip_level, 0);
}

TEST_F(VipTest, TheReminderCountsTheFirstUnclaimedReachedGift) {
  EnterWith(3, 1000);
  // At grade 3 with gifts 1 and 3 claimed, gift 2 is the one still open. Claiming it marks just
  // that level and clears the reminder.
  Claimed({1, 3});
  EXPECT_EQ(Remind(), 1);
  server.Push(SCGetVIPRewardResult{.recv_vip_reward_level = 2});
  EXPECT_EQ(Remind(), 0);
  EXPECT_TRUE(data().IsVIPLevRewardReceive(2));
}

TEST_F(VipTest, TheReminderCountsTheGiftOfTheRolesOwnGradeAndNoneAboveIt) {
  const struct {
    int grade;
    std::vector<uint8_t> claimed;
    int remind;
  } cases[] = {
      {1, {}, 1},           {1, {1}, 0},          {3, {1, 2}, 1},       {3, {1, 2, 3}, 0},
      {3, {2, 3}, 1},       {3, {1, 2, 4}, 1},    {5, {1, 2, 3, 4}, 1}, {5, {1, 2, 3, 4, 5}, 0},
      {2, {1, 2, 3, 4}, 0},  // Gifts above the grade are not yet reached.
  };
  for (const auto& c : cases) {
    // Every pass logs in again and sends a whole new list, so no claim carries over from the row
    // before.
    EnterWith(c.grade, 0);
    Claimed(c.claimed);
    EXPECT_EQ(Remind(), c.remind) << "grade " << c.grade << ", " << c.claimed.size() << " claimed";
  }
}

TEST_F(VipTest, TheNextNeedIsTheNextRowOrTheTopRow) {
  EnterWith(0, 0);
  EXPECT_EQ(data().GetNextVipNeedInfo().need_gold, 100);
  EXPECT_EQ(data().GetNextVipNeedInfo().next_level, 1);
  const int top = VipData::GetMaxVipLevel();
  // At the top there is no next row, so the top row itself is given, with its own level and
  // points.
  EnterWith(top, 999999);
  EXPECT_EQ(data().GetNextVipNeedInfo().next_level, top);
  EXPECT_EQ(data().GetNextVipNeedInfo().need_gold,
            (VipData::GetVipGradeCfgByLevel(top).value())["upgradePoint"].AsInt());
}

TEST_F(VipTest, ARebateShowsOnlyWhileItsFlagIsOpen) {
  EXPECT_FALSE(data().CheckIsFirstCharge(6));  // No flags yet.
  // Each pair is a pay index and its flag, 0 for open and 1 for used. The price of 6 yuan has
  // index 1 and is open; 30 has index 2 and is used.
  server.Push(SCChargeInfo{.chargeList = {{1, 0}, {2, 1}}});
  EXPECT_EQ(data().CheckIsFirstCharge(6).value().PayIndex, 1);
  EXPECT_FALSE(data().CheckIsFirstCharge(30));  // Used.
  EXPECT_FALSE(data().CheckIsFirstCharge(98));  // No flag for its index.
  EXPECT_FALSE(data().CheckIsFirstCharge(7));   // No row.
}

// The first recharge of a grade pays its ingots and nothing more: its badge names no amount given back.
TEST_F(VipTest, AnOpenRebateBadgeNamesNoAmountThatIsNotPaid) {
  // The two grades are 6 and 100 yuan, and both of their flags are open below, so both cells show
  // the badge.
  records.GetUserVo().chargeConfig = "600,10000";
  EnterWith(0, 0);
  server.Push(SCChargeInfo{.chargeList = {{1, 0}, {6, 0}}});
  ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge);
  ui.FinishLoading(ctrl.View());
  // Gives the opened window time to build its grid before the cells are fetched.
  ui.RunFor(0.2);
  const GridOf<ChargeVipRender>* grid = ctrl.View().GetChargeGrid();
  ASSERT_NE(grid, nullptr);
  for (const int index : {0, 1}) {
    ChargeVipRender* cell = grid->GetCell(index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->ui.Image("img_rebate").isVisible()) << index;
    EXPECT_EQ(ManifestLabel(cell->ui.Image("img_rebate").getTexturePath()), "首充") << index;
  }
}

TEST_F(VipTest, AnAccountWithoutGradesGetsTheDefaultsOnceARun) {
  records.GetUserVo().chargeConfig = "";
  EXPECT_THAT(data().GetChargeConfig(), SizeIs(9));
  // The nine defaults taken at the first call are kept, so a list that arrives afterwards no
  // longer changes the grades.
  records.GetUserVo().chargeConfig = "600";
  EXPECT_THAT(data().GetChargeConfig(), SizeIs(9));
}

TEST_F(VipTest, AGradeChangeAsksForTheGiftListAgain) {
  EnterWith(1, 100);
  Claimed({1});
  // Drops the request made at login, so the next take counts only the one caused by the grade
  // change.
  server.Take<CSGetVIPInfoReq>();
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
  EXPECT_THAT(server.Take<CSGetVIPInfoReq>(), SizeIs(1));
  EXPECT_EQ(data().vip_level, 2);
}

TEST_F(VipTest, ATrialStartAndEndOpenThePopupInTheirModes) {
  EnterWith(0, 0);
  VipExperienceView& popup = ctrl.ExperienceView();
  // Going from no trial to 3600 seconds opens the popup in its start mode, isEnd false.
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 3600);
  ui.RunFor(0.2);
  ASSERT_TRUE(popup.IsOpen());
  EXPECT_FALSE(popup.isEnd);
  // A later change while it is open changes nothing; its time up turns it into the VIP window.
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 0);
  EXPECT_FALSE(popup.isEnd);
  // Runs the popup's time out: it closes and the VIP window opens on the welfare tab.
  ctrl.OnCloseVipExperieneceView();
  ui.RunFor(0.2);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Vip));
  EXPECT_EQ(ctrl.View().GetShowIndex(), TabIndex::vip_welfare);
  ViewManager::Instance->Close(ViewName::Vip);
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 60);
  ui.RunFor(0.2);
  // The popup is closed before its time is up, so the call below finds it closed and must not open
  // the VIP window.
  popup.Close();
  ui.RunFor(0.2);
  // A close by the player leaves nothing to turn into the VIP window.
  ctrl.OnCloseVipExperieneceView();
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Vip));
  // The trial drops from 60 to 0 with the popup closed, so it opens afresh, now in its end mode.
  role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, 0);
  ui.RunFor(0.2);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(popup.isEnd);
}

// The popup's own look, when its time is up, opens the VIP window without the player's tap: a tip says why.
TEST_F(VipTest, ThePopupsOwnLookSaysWhyTheVipWindowOpens) {
  Notices notices;
  EnterWith(0, 0);
  // The pairs run in order: the first starts a trial and the second ends that same trial, so each
  // pass is a real change.
  for (const auto& [seconds, tip] : {std::pair(3600, "VIP体验已开始，为你打开VIP特权一览"),
                                     std::pair(0, "VIP体验已结束，为你打开VIP特权一览")}) {
    role.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, seconds);
    ui.RunFor(0.2);
    ASSERT_TRUE(ctrl.ExperienceView().IsOpen()) << tip;
    ctrl.OnCloseVipExperieneceView();
    ui.RunFor(0.2);
    EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Vip)) << tip;
    EXPECT_THAT(notices.Shown(), Contains(tip));
    // The window must be closed again, or the next pass would find it open without the popup
    // having done it.
    ViewManager::Instance->Close(ViewName::Vip);
    ui.RunFor(0.2);
  }
}

TEST_F(VipTest, TheRechargeGridBuysTheTappedGrade) {
  records.GetUserVo().chargeConfig = "600,3000,9800,19800,32800,64800";
  EnterWith(0, 0);
  ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge);
  ui.FinishLoading(ctrl.View());
  ui.RunFor(0.2);
  const GridOf<ChargeVipRender>* grid = ctrl.View().GetChargeGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetPageCount(), 1);
  // Cells count from 0, so index 2 is the third grade, 9800, shown as 98 yuan.
  ChargeVipRender* cell = grid->GetCell(2);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->ui.Text("lbl_price").getString(), "￥98");
  // Clears the native calls made while the window opened, so only the purchase remains.
  ui.binder.calls.clear();
  const_cast<GridOf<ChargeVipRender>*>(grid)->SelectCellByIndex(2);
  ASSERT_THAT(ui.binder.calls, SizeIs(1));
  EXPECT_EQ(ui.binder.calls[0].name, "call_sdk_pay");
  // The payment is given the grade's own 9800, not the 98 shown on the cell.
  EXPECT_EQ(Json::Parse(ui.binder.calls[0].first)->operator[]("amount").AsInt(), 9800);
}

TEST_F(VipTest, TheWelfarePageTurnsToTheFirstUnclaimedGiftAfterAClose) {
  EnterWith(3, 1000);
  Claimed({1, 3});
  ViewManager::Instance->Open(ViewName::Vip);
  ui.FinishLoading(ctrl.View());
  ui.RunFor(0.2);
  VipView& view = ctrl.View();
  EXPECT_EQ(view.GetCurWelfareLevel(), 1);  // The first opening of a run starts at level 1.
  view.Close();
  ui.RunFor(0.2);
  ViewManager::Instance->Open(ViewName::Vip);
  ui.FinishLoading(view);
  ui.RunFor(0.2);
  // On reopening the page skips the claimed gift 1 and turns to gift 2, the first still open.
  EXPECT_EQ(view.GetCurWelfareLevel(), 2);
  EXPECT_EQ(view.ui.Button("btn_receive").getTitleText(), Language::Text("Vip", "NotRecieve"));
  EXPECT_TRUE(view.ui.Button("btn_receive").isEnabled());
  server.Push(SCGetVIPRewardResult{.recv_vip_reward_level = 2});
  ui.RunFor(0.2);
  // With gift 2 claimed nothing is open up to grade 3, so the page rests on level 3, whose button
  // shows the gift as received and is disabled.
  EXPECT_EQ(view.GetCurWelfareLevel(), 3);
  EXPECT_EQ(view.ui.Button("btn_receive").getTitleText(), Language::Text("Vip", "AlreadyRecieve"));
  EXPECT_FALSE(view.ui.Button("btn_receive").isEnabled());
}

}  // namespace
}  // namespace ostrel::test
