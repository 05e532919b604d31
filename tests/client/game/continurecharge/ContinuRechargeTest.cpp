/*
 * Follows the recharge event from the server's message to the claim request. One test feeds the
 * data class directly with clock values of its own; the others run a controller against a fake
 * server. There a pushed message sets the remaining time and day flags, which decide the icon, the
 * reminder, the rows and the labels read back from the window. Frames have to run after a push or
 * an opening before anything is checked, and the helpers see to that.
 */
#include "client/game/continurecharge/ContinuRechargeCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/continurecharge/ContinuRechargeData.h"
#include "client/game/continurecharge/ContinuRechargeView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/FeatureIconPort.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::SizeIs;
using D = ContinueRechargeDrawType;

// Told 3600 s at clock 1000, the event ends at 4600. The rest is cut to whole seconds, so half a
// second left reads 0, and past the end it turns negative: 4600 - 5000 = -400.
TEST(ContinuRechargeDataTest, TheEndCountsFromTheMessageOnTheFrameClock) {
  ContinuRechargeData data;
  EXPECT_EQ(data.GetRemainAt(1000), 0);  // Nothing told: the event is not running.
  data.SetRemainTime(3600, 1000);
  EXPECT_EQ(data.GetRemainAt(1000), 3600);
  EXPECT_EQ(data.GetRemainAt(1000 + 3599.5), 0);
  EXPECT_EQ(data.GetRemainAt(1000 + 4000), -400);
  // Grades count from 1, and one claimable day makes its grade claimable. Grade 3 was not told and
  // grade 0 does not exist; neither may be read from the list.
  data.SetDrawFlag({{{D::AlreadyDraw, D::CanDraw}}, {{D::NotDraw}}});
  EXPECT_TRUE(data.GetCanDrawAwardByGrade(1));
  EXPECT_FALSE(data.GetCanDrawAwardByGrade(2));
  EXPECT_FALSE(data.GetCanDrawAwardByGrade(3));
  EXPECT_THAT(data.GetDrawdFlagByGrade(0), SizeIs(0));
}

class ContinuRechargeTest : public testing::Test {
 protected:
  // Describes a single grade with its days in order, then runs 0.1 s for the client to handle the
  // message. That time already counts against remain.
  void Info(int remain, std::vector<D> days, int charged = 1000) {
    server.Push(SCContinuReChargeInfo{
        .remain_time = remain, .today_charge_count = charged, .draw_flag = {RechargeDays{std::move(days)}}});
    ui.RunFor(0.1);
  }
  static bool IconOpen() { return FeatureIconPort::Get().IsIconOpen(ViewName::ContinuRechargeView); }
  ContinuRechargeView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::ContinuRechargeView);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }

  // Declared before the controller, so the UI and the server exist when it is built and outlive
  // it.
  TestUi ui;
  ConnectedGameServer server;
  ContinuRechargeCtrl ctrl;
};

TEST_F(ContinuRechargeTest, TheIconShowsWhileTheEventRunsAndTheWindowClosesWhenItEnds) {
  EXPECT_FALSE(IconOpen());
  Info(3, {D::CanDraw, D::NotDraw});
  EXPECT_TRUE(IconOpen());
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::ContinuRechargeView), 1);
  Open();
  ASSERT_TRUE(View().IsOpen());
  EXPECT_THAT(server.Take<CSReqContinuRechargeInfo>(), SizeIs(1));
  // A little over 1 s of the 3 is gone after this, so less than 2 s remain and the label shows 1.
  // The next 2.5 s run past the end.
  ui.RunFor(1);
  EXPECT_EQ(View().ui.Rich("rich_time").getString(), "剩余时间：0天0时0分1秒");
  ui.RunFor(2.5);
  EXPECT_FALSE(View().IsOpen());
  EXPECT_FALSE(IconOpen());
  // With no time left, even a claimable day must not bring the icon back.
  Info(0, {D::CanDraw});
  ui.RunFor(1.5);
  EXPECT_FALSE(IconOpen());
}

TEST_F(ContinuRechargeTest, RowsClaimOnlyAReachedPackageOfTheSelectedGrade) {
  Info(86400, {D::AlreadyDraw, D::CanDraw, D::NotDraw});
  Open();
  const auto rows = View().GetList()->GetAllItems();
  ASSERT_THAT(rows, SizeIs(3));
  EXPECT_FALSE(rows[0]->ui.Button("btn_draw_btn").isVisible());
  EXPECT_TRUE(rows[0]->ui.Image("img_draw").isVisible());
  EXPECT_TRUE(rows[1]->ui.Button("btn_draw_btn").isEnabled());
  EXPECT_EQ(rows[1]->ui.Button("btn_draw_btn").getTitleText(), "领取奖励");
  EXPECT_FALSE(rows[2]->ui.Button("btn_draw_btn").isEnabled());
  EXPECT_EQ(rows[2]->ui.Button("btn_draw_btn").getTitleText(), "未达成");
  EXPECT_FALSE(rows[0]->IsGlowing());
  EXPECT_TRUE(rows[1]->IsGlowing());
  EXPECT_FALSE(rows[2]->IsGlowing());
  // The first day's three rewards as the table holds them; the cells past them are empty.
  ASSERT_NE(rows[0]->GetAwardCell(4), nullptr);
  EXPECT_EQ(rows[0]->GetAwardCell(0)->GetItem()->item_id, 1073);
  EXPECT_EQ(rows[0]->GetAwardCell(2)->GetItem()->item_id, 979);
  EXPECT_FALSE(rows[0]->GetAwardCell(3)->GetItem().has_value());
  // Also clicks the claimed and the unreached row, whose handlers must send nothing themselves.
  for (auto* row : rows) row->OnClickDraw();
  EXPECT_THAT(server.Take<CSReqContinuRechargeDraw>(),
              ElementsAre(AllOf(Field(&CSReqContinuRechargeDraw::grade_index, 1),
                                Field(&CSReqContinuRechargeDraw::day_index, 2))));
}

// One payment of the first grade's 1000 ingots reaches its first day: the label counts days, not ingots.
TEST_F(ContinuRechargeTest, TheDaysLabelCountsTheDaysReachedAtTheSelectedGrade) {
  // Days already claimed count as reached: two of them and a claimable one make 3. The charge is
  // 1000 in every case, so only the flags can move the label.
  const struct {
    std::vector<D> days;
    std::string shown;
  } cases[] = {
      {{D::NotDraw, D::NotDraw, D::NotDraw}, "已连续充值：0天"},
      {{D::CanDraw, D::NotDraw, D::NotDraw}, "已连续充值：1天"},
      {{D::AlreadyDraw, D::AlreadyDraw, D::CanDraw}, "已连续充值：3天"},
  };
  Open();
  for (const auto& one : cases) {
    Info(86400, one.days, 1000);
    EXPECT_EQ(TextOf(View().ui.Rich("rich_charge")), one.shown);
  }
}

}  // namespace
}  // namespace ostrel::test
