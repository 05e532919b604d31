/*
 * Checks the challenge's main view and the two tips it opens, one for a chest and one for the
 * sweep. Progress comes in as a server message, the controller's views draw it, and clicks are
 * judged by the request sent, the notice shown or the tip opened. The tables are built here
 * instead of being loaded, so the number of checkpoints and chests is known. The static helpers
 * for progress, pages and chest texts are tested without any fixture.
 */
#include "client/game/strenfthfb/StrenfthFbView.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/other/OtherData.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::Contains;

// `checkpoints` checkpoints of one sweep item each, and a chest for every five.
ChallengeFubenCfg Table(int checkpoints) {
  ChallengeFubenCfg table{.fubenId = 24, .awardItemId = 462};
  for (int i = 0; i < checkpoints; ++i) table.RoundList.push_back({.saodangItemCount = 1});
  // The division rounds down, so a last group of fewer than five checkpoints adds no chest: 30
  // checkpoints give six.
  table.BoxAwards.resize(static_cast<size_t>(checkpoints / 5));
  return table;
}

// A page covers 25 checkpoints. The first five add 2 percent each and the later ones 4, so the
// five chests sit at 10, 30, 50, 70 and 90. For example, 9 cleared give 10 + 4 × 4 = 26, and 27 on
// page 2 count as two, which is 4.
TEST(StrenfthFbProgressTest, EachChestSitsWhereItsCheckpointFillsTheBar) {
  const struct {
    int cleared, page;
    double percent;
  } cases[] = {{0, 1, 0},   {5, 1, 10},  {9, 1, 26}, {10, 1, 30},
               {24, 1, 86}, {25, 1, 90}, {25, 2, 0}, {27, 2, 4}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrenfthFbView::ProgressPercent(c.cleared, 40, c.page), c.percent)
        << c.cleared << "/" << c.page;
  }
  // With all 40 cleared the bar is full, whichever share the page itself would have given.
  EXPECT_DOUBLE_EQ(StrenfthFbView::ProgressPercent(40, 40, 3), 100);
  EXPECT_EQ(StrenfthFbView::DefaultPage(24), 1);
  // Clearing the last checkpoint of a page already moves on to the next one. The page stops at 8,
  // where 1000 / 25 + 1 would be 41.
  EXPECT_EQ(StrenfthFbView::DefaultPage(25), 2);
  EXPECT_EQ(StrenfthFbView::DefaultPage(1000), 8);
}

class StrenfthFbViewTest : public testing::Test {
 protected:
  // Day 3, because on the first server day the sweep is hidden and the sweep tests would have
  // nothing to click.
  StrenfthFbViewTest() { other.SetOpenServerDays({.open_server_day = 3}); }
  // Stands for the server's report of progress. With `sweeps` at 0 the next sweep is free, and
  // with 1 it has a price.
  void Info(uint8_t count, uint8_t sweeps = 0) {
    server.Push(
        SCBraveCheckpoints{.checkpoint_data = 1, .checkpoint_count = count, .remain_times_sweep = sweeps});
    ui.Step();
  }
  StrenfthFbView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::StrenfthFb);
    ui.FinishLoading(View());
    ui.Step();
  }
  // Needs a report with cleared checkpoints first, since otherwise the click is refused with a
  // notice and no tip opens. The tip belongs to the controller, so a reference from an earlier
  // call still refers to the same one.
  StrenfthFbSweepTips& OpenSweep() {
    View().OnClickSweep();
    ui.FinishLoading(ctrl.SweepTips());
    ui.Step();
    return ctrl.SweepTips();
  }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  OtherData other;
  // Thirty checkpoints make six chests, so page 2 has a single one, in its first cell.
  StrenfthFbCtrl ctrl{Table(30)};
};

TEST_F(StrenfthFbViewTest, NothingClearedOpensPageOneLockedAndRefusesTheSweep) {
  Info(0);
  Open();
  EXPECT_EQ(View().CurrentPage(), 1);
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog_checkpoint").getPercent(), 0);
  for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(View().Chest(cell)->DrawnState(), StrenfthFbData::LOCKED);
  View().OnClickSweep();
  ui.Step();
  EXPECT_THAT(notices.Shown(), Contains(Language::Text("StrenfthFb", "NoClear")));
  EXPECT_FALSE(ctrl.SweepTips().IsOpen());
}

// After 29 the next checkpoint is 30, and after 30 there is no next, so the title stays at 30 for
// both counts.
TEST_F(StrenfthFbViewTest, TheEnterButtonNamesTheNextCheckpointAndTheLastOneAtTheEnd) {
  Open();
  EXPECT_FALSE(View().ui.Button("btn_sweep").isEnabled());  // No record yet.
  for (const uint8_t count : {29, 30}) {
    Info(count);
    EXPECT_EQ(View().ui.Button("btn_enter").getTitleText(),
              Language::Text("StrenfthFb", "EnterFb") + "(" +
                  Language::Format("StrenfthFb", "ChestStage", 30) + ")")
        << int{count};
  }
  EXPECT_TRUE(View().ui.Button("btn_sweep").isEnabled());
  // Five checkpoints into page 2 would be 10 percent, but the whole table is cleared, so the bar
  // is full.
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog_checkpoint").getPercent(), 100);
}

TEST_F(StrenfthFbViewTest, AReadyChestIsTakenAndAnEmptyCellDoesNothing) {
  Info(5);
  Open();
  EXPECT_EQ(View().Chest(1)->DrawnState(), StrenfthFbData::READY);
  View().OnClickChest(1);
  // Taking the requests also empties the list, so the check after the second click sees nothing of
  // the first.
  const auto sent = server.Take<CSBraveMakingBreakthroughReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].information_id, StrenfthFbCtrl::TAKE_CHEST);
  EXPECT_EQ(sent[0].treasure_box_id, 1);
  View().TurnTo(2);  // Chests 6 to 10 do not exist with 30 checkpoints.
  ui.Step();
  // The second cell of page 2 stands for chest 5 + 2 = 7, one more than the table has.
  View().OnClickChest(2);
  EXPECT_TRUE(server.Take<CSBraveMakingBreakthroughReq>().empty());
}

// The same click that takes a ready chest shows a locked one's contents instead, and the server
// hears nothing.
TEST_F(StrenfthFbViewTest, ALockedChestOpensTheChestTipOfItsChest) {
  Info(0);
  Open();
  View().OnClickChest(2);
  EXPECT_TRUE(server.Take<CSBraveMakingBreakthroughReq>().empty());
  StrenfthFbChestTips& tips = ctrl.ChestTips();
  ui.FinishLoading(tips);
  ui.Step();
  EXPECT_TRUE(tips.IsOpen());
  EXPECT_EQ(tips.ChestIndex(), 2);
  EXPECT_EQ(tips.GetRecord()->item_id, StrenfthFbChestTips::CHEST_ITEM);
}

// Chest n opens at checkpoint 5n. In the description the first number is replaced by the
// checkpoint and the second by the item count, although the count is passed first. A text without
// digits comes back unchanged.
TEST(StrenfthFbChestTipsTest, TheChestNamesItsCheckpointAndCount) {
  EXPECT_EQ(StrenfthFbChestTips::ChestLevel(3), 15);
  EXPECT_EQ(StrenfthFbChestTips::ChestLevel(0), 5);  // A missing number counts as chest 1.
  EXPECT_EQ(StrenfthFbChestTips::ChestDesc("通关第 5 关可开启，内含强化石 x 1 个", 12, 15),
            "通关第 15 关可开启，内含强化石 x 12 个");
  EXPECT_EQ(StrenfthFbChestTips::ChestDesc("无数字的说明", 3, 5), "无数字的说明");
  EXPECT_EQ(StrenfthFbChestTips::ChestName("第5关宝箱", 40), "第40关宝箱");
  EXPECT_EQ(StrenfthFbChestTips::ChestName("宝箱", 40), "宝箱");
}

TEST_F(StrenfthFbViewTest, TheFirstSweepIsFreeAndTheSecondPaysWithADiscount) {
  Info(10);
  Open();
  StrenfthFbSweepTips& tips = OpenSweep();
  EXPECT_TRUE(tips.ui.Text("lbl_free").isVisible());
  EXPECT_FALSE(tips.ui.Text("lbl_price").isVisible());
  tips.OnClickConfirm();
  ASSERT_EQ(server.Take<CSBraveMakingBreakthroughReq>().size(), 1u);
  // The same progress with one sweep counted, which turns the free label into a price with the
  // discount at its end.
  Info(10, 1);
  OpenSweep();
  EXPECT_FALSE(tips.ui.Text("lbl_free").isVisible());
  EXPECT_THAT(tips.ui.Text("lbl_price").getString(),
              testing::EndsWith(Language::Format("StrenfthFb", "Discount", 8)));
}

TEST_F(StrenfthFbViewTest, OnTheFirstServerDayTheSweepIsHidden) {
  // Replaces the day set by the fixture, and does so before the view opens.
  other.SetOpenServerDays({.open_server_day = 1});
  Info(10);
  Open();
  EXPECT_FALSE(View().ui.Layout("layout_sweep").isVisible());
}

}  // namespace
}  // namespace ostrel::test
