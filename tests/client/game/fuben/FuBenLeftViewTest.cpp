/*
 * Drives the panel of material and personal boss dungeons through the server's entry, kill and
 * exit messages. An entry opens the panel with its countdown, kills are held against the table's
 * pass condition, and a pass replaces the leave button with the two draw buttons and starts a new
 * countdown. Tests enter first, since that also finishes loading the widgets they read.
 */
#include "client/game/fuben/fuben_view/FuBenLeftView.h"

#include <gmock/gmock.h>

#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ScenePort.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Dungeon 19 passes at 13 kills and its gold draw costs 98; dungeon 30 passes at the larger of 3 and 10 and
// its gold draw is free.
FubenTables Tables() {
  FubenTables tables;
  tables.fuben = FubenTables::ReadFuBen(*Json::Parse(R"({
      "19": {"sceneID": 140, "passCfg": {"passConds": [{"count": 13}],
             "getAwardsType": [{"consumes": []}, {"consumes": [{"count": 98}]}],
             "awards": [{"type": 0, "id": 531, "count": 400, "bind": 1}]}},
      "30": {"sceneID": 141, "passCfg": {"passConds": [{"count": 3}, {"count": 10}]}}})"));
  return tables;
}

class FuBenLeftViewTest : public testing::Test {
 protected:
  void Enter(int fuben_id, int type = FuBenLeftView::MaterialFuBen, uint32_t rest = 90) {
    server.Push(SCIntoMaterialFBDataInfo{.fuben_id = fuben_id, .fuben_type = type, .restTime = rest});
    ui.FinishLoading(Panel());
  }
  // The count is a running total, not an increase: 9 followed by 11 shows as 11/10.
  void Kills(int count) { server.Push(SCFuBenKillMonsterInfo{.kill_count = static_cast<uint16_t>(count)}); }
  FuBenLeftView& Panel() { return ctrl.GetFuBenLeftView(); }
  bool Shows(const char* button) { return Panel().ui.Button(button).isVisible(); }
  // Take empties the queue, so each call lists the draws asked for since the previous one.
  std::vector<int> Draws() {
    std::vector<int> kinds;
    for (const auto& draw : server.Take<CSDrawFubenAwardAsk>()) kinds.push_back(draw.draw_type);
    return kinds;
  }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeItems items;
  // The empty second argument leaves the other, scene-driven panel without rows.
  FubenCtrl ctrl{Tables(), CommonLeftViewConfig{}};
};

TEST_F(FuBenLeftViewTest, TheEntryReportOpensThePanelWithItsTimeCountingDown) {
  Enter(19);
  ASSERT_TRUE(Panel().IsOpen());
  // The default rest of 90 seconds reads as 01:30, and one tick later as 01:29.
  EXPECT_THAT(Panel().ui.Rich("rich_fuben_time").getString(), HasSubstr("01:30"));
  EXPECT_THAT(Panel().ui.Rich("rich_tips").getString(), HasSubstr("0/13"));
  EXPECT_TRUE(Shows("btn_leave_fuben"));
  EXPECT_FALSE(Shows("btn_common_draw"));
  EXPECT_EQ(Panel().GetAwardList()->GetDataList().size(), 1u);
  ui.RunFor(1.05);
  EXPECT_THAT(Panel().ui.Rich("rich_fuben_time").getString(), HasSubstr("01:29"));

  // The press sends a request; closing is checked after the server's exit message for dungeon 19.
  Panel().OnClickLeave();
  EXPECT_EQ(server.Take<CSExitFubenAsk>().size(), 1u);
  server.Push(SCFuBenExit{.fuben_id = 19});
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(FuBenLeftViewTest, TheLargestPassConditionDecidesThePass) {
  Enter(30);
  // The conditions are 3 and 10 and the larger counts, so 9 kills are not yet a pass although they
  // exceed the first.
  EXPECT_EQ(Panel().RequiredKills(), 10);
  Kills(9);
  EXPECT_TRUE(Shows("btn_leave_fuben"));
  EXPECT_FALSE(Panel().IsPassed());
  Kills(11);
  EXPECT_FALSE(Shows("btn_leave_fuben"));
  EXPECT_TRUE(Shows("btn_common_draw"));
  EXPECT_TRUE(Shows("btn_gold_draw"));
  EXPECT_TRUE(Panel().ui.Image("img_pass").isVisible());
  EXPECT_THAT(Panel().ui.Rich("rich_tips").getString(), HasSubstr("11/10"));
  Panel().OnClickGoldDraw();  // Free: no dialog.
  EXPECT_THAT(Draws(), ElementsAre(FuBenDrawType::GoldDraw));
}

TEST_F(FuBenLeftViewTest, NoTimeLeftStaysAtZero) {
  Enter(19, FuBenLeftView::MaterialFuBen, 0);
  // Two ticks pass with nothing left, and the rest must not go below zero.
  ui.RunFor(2.05);
  EXPECT_THAT(Panel().ui.Rich("rich_fuben_time").getString(), HasSubstr("00:00"));
  EXPECT_EQ(Panel().RestTime(), 0);
}

TEST_F(FuBenLeftViewTest, WithoutATableEntryKillsChangeNothing) {
  Enter(77);
  Kills(50);
  // Zero here means that no condition is known. It must not be compared as a number, as 50 kills
  // would then count as a pass.
  EXPECT_EQ(Panel().RequiredKills(), 0);
  EXPECT_TRUE(Shows("btn_leave_fuben"));
  EXPECT_FALSE(Panel().IsPassed());
}

TEST_F(FuBenLeftViewTest, TheCommonDrawIsAskedForSixtySecondsAfterThePassOnce) {
  Enter(19);
  // The pass starts a 60 second countdown in place of the dungeon's 90. After 30 + 29.5 seconds
  // 00:01 is shown and nothing is sent; one second later the draw goes out. Had the second kill
  // report restarted it, about 30 seconds would still be left.
  Kills(13);
  ui.RunFor(30);
  Kills(14);  // Does not restart the countdown.
  ui.RunFor(29.5);
  EXPECT_TRUE(Draws().empty());
  EXPECT_THAT(Panel().ui.Rich("rich_fuben_time").getString(), HasSubstr("00:01"));
  ui.RunFor(1);
  EXPECT_THAT(Draws(), ElementsAre(FuBenDrawType::CommonDraw));
  ui.RunFor(5);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(FuBenLeftViewTest, APricedGoldDrawAsksFirst) {
  Enter(19);
  Kills(13);
  // Dungeon 19 has a price of 98, so the press opens the dialog and sends nothing by itself.
  Panel().OnClickGoldDraw();
  EXPECT_TRUE(Draws().empty());
  EXPECT_TRUE(ctrl.GetFubenLeftViewAlret().IsOpen());
}

TEST_F(FuBenLeftViewTest, APersonalBossPanelHasTheBossTitleAndDungeonFourNoPanel) {
  Enter(4);
  EXPECT_FALSE(Panel().IsOpen());
  Enter(30, FuBenLeftView::BossFuben);
  EXPECT_THAT(Panel().ui.Rich("rich_tips").getString(), HasSubstr("首领"));
}

}  // namespace
}  // namespace ostrel::test
