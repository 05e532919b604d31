/*
 * Drives the fuben controller with server messages and direct calls, then reads the countdowns and
 * result windows it puts up. An entry message starts a countdown in the corner; a result swaps it
 * for one in the centre, and a leave request goes out some time after that has ended. The result
 * windows are opened through the controller, brought to the end of their loading by hand and read
 * widget by widget. Requests are checked by taking them from the fake server.
 */
#include "client/game/tafang/FubenResultViews.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/SceneEventType.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// Three checkpoints of five monsters, each giving five of item 462.
ChallengeFubenCfg Challenge() {
  ChallengeFubenCfg table{.fubenId = 24, .awardItemId = 462};
  table.RoundList.assign(3, {.monsterCount = 5, .awardItemCount = 5});
  return table;
}

class FubenResultViewsTest : public testing::Test {
 protected:
  // Opens the window through the controller and hands it out ready to read: callers look up
  // widgets by name at once, so the loading is completed and one frame run first. The reference
  // points to the controller's own window, not to a copy.
  StrengthResultView& ShowStrength(StrengthResult data) {
    // The data goes in before the opening; a window opened without any reads zero levels and
    // failure.
    ctrl.SetStrengthViewData(std::move(data));
    ctrl.OpenStrengthRV();
    StrengthResultView& view = *ctrl.StrengthResultWindow();
    ui.FinishLoading(view);
    ui.Step();
    return view;
  }
  bool Shown(XuiBaseView& view, std::string_view name) { return view.ui.Layout(name).isVisible(); }

  // Members are built from top to bottom and destroyed in reverse, so the controller comes up
  // after the UI, server, clock and popups and is gone before them.
  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  UiInstanceMgr popups;
  FubenCtrl ctrl{FubenTables{.challenge = Challenge()}};
};

TEST_F(FubenResultViewsTest, TheCheckpointShowsItsTimeLeftAndThenItsResultBeforeTheMoveOut) {
  // Twelve seconds start in the ordinary digits; the 2.5 run below leave 9.5, which is inside the
  // warning range.
  server.Push(SCEnterFubenInit{.fuben_id = 24,
                               .fuben_type = FubenType::Strength,
                               .fuben_left_time = 12,
                               .fuben_info = StrengthFubenInfo{.Level = 0, .left_award_num = 5}});
  const UiInstanceMgr::CountdownView* corner = popups.GetCountdownView("tafang_right_top");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->num_t.num_type, "fb_num_100_");
  const Size screen = HandleRenderUnit->GetSize();
  // Under the minimap and the right-hand row of icons, left of the auto-fight button.
  EXPECT_EQ(corner->layout->getPosition(), Vec2(screen.width - 150, screen.height - 285));
  ui.RunFor(2.5);  // Ten seconds left: the warning digits.
  // Looked up by key again: `corner` would dangle if the change of digits had rebuilt the view.
  EXPECT_EQ(popups.GetCountdownView("tafang_right_top")->num_t.num_type, "fb_num_101_");

  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::DEATH_FAIL);  // Killed: the result shows in the centre.
  EXPECT_EQ(popups.GetCountdownView("tafang_right_top"), nullptr);
  const UiInstanceMgr::CountdownView* centre = popups.GetCountdownView("tafang_middle");
  ASSERT_NE(centre, nullptr);
  EXPECT_THAT(VisiblePictures(*centre->layout), testing::IsSupersetOf({"fb_bg_101", "fb_fail_word_3"}));
  // The extra half second keeps the check clear of the exact moment at which the centre count
  // ends.
  ui.RunFor(StrengthCountdowns::RESULT_SECONDS + 0.5);
  EXPECT_EQ(popups.GetCountdownView("tafang_middle"), nullptr);
  // Taking requests also empties the server's list, so this proves that none came early and the
  // next take sees just what the leave delay brings.
  EXPECT_TRUE(server.Take<CSBraveMakingBreakthroughReq>().empty());  // Not yet moved out.
  ui.RunFor(FubenCtrl::STRENGTH_LEAVE_DELAY);
  EXPECT_THAT(server.Take<CSBraveMakingBreakthroughReq>(),
              testing::ElementsAre(testing::Field(&CSBraveMakingBreakthroughReq::information_id, 3)));
}

// The player leaves the checkpoint while its time runs: the count goes with the scene.
TEST_F(FubenResultViewsTest, LeavingTheCheckpointsSceneTakesItsCountdownAway) {
  // Stands in for the scene the player is in; assigning scene_id is how the test moves the player.
  struct InScene : ScenePort {
    int GetSceneId() const override { return scene_id; }
    int scene_id = 69;
  } scene;
  // Declared after `scene`, so the binding is undone before the object it refers to is destroyed.
  const ScenePort::Binding binding{scene};
  server.Push(SCEnterFubenInit{.fuben_id = 24, .fuben_type = FubenType::Strength, .fuben_left_time = 60});
  // The same event fires twice. With the scene still 69 the countdown has to survive it, which
  // shows that the changed scene id removes the count, not the event alone.
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  ASSERT_NE(popups.GetCountdownView("tafang_right_top"), nullptr);
  scene.scene_id = 2;
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  EXPECT_EQ(popups.GetCountdownView("tafang_right_top"), nullptr);
  // Leaving is not a result, so no centre count may take the place of the corner one.
  EXPECT_EQ(popups.GetCountdownView("tafang_middle"), nullptr);
}

// The results follow one another with no pause and no closing, so each has to replace the centre
// view of the one before. Running out of time shows the same word as the death in the first test.
TEST_F(FubenResultViewsTest, EachResultShowsItsWord) {
  const struct {
    STRENFTH_FB_STATE result;
    std::string word;
  } cases[] = {{STRENFTH_FB_STATE::ONE_SUCCESS, "fb_success_word_5"},
               {STRENFTH_FB_STATE::ALL_SUCCESS, "fb_success_word_4"},
               {STRENFTH_FB_STATE::OVERTIME_FAIL, "fb_fail_word_3"}};
  for (const auto& c : cases) {
    ctrl.SetStrengthFbResult(c.result);
    const UiInstanceMgr::CountdownView* centre = popups.GetCountdownView("tafang_middle");
    ASSERT_NE(centre, nullptr);
    EXPECT_THAT(VisiblePictures(*centre->layout), testing::Contains(c.word));
  }
}

// Passing one checkpoint counts as a failure for the title, although its centre word is a success
// word. Exactly one of the two titles may show, so both are checked in each case.
TEST_F(FubenResultViewsTest, OnlyAFullSuccessShowsTheSuccessTitle) {
  const struct {
    STRENFTH_FB_STATE result;
    bool success;
  } cases[] = {{STRENFTH_FB_STATE::ALL_SUCCESS, true},
               {STRENFTH_FB_STATE::ONE_SUCCESS, false},
               {STRENFTH_FB_STATE::DEATH_FAIL, false}};
  for (const auto& c : cases) {
    StrengthResultView& view = ShowStrength({.result = static_cast<int>(c.result), .level_num = 4});
    EXPECT_EQ(Shown(view, "layout_strength_success_title"), c.success) << static_cast<int>(c.result);
    EXPECT_EQ(Shown(view, "layout_strength_fail_title"), !c.success);
    // The suffix comes from the language table, so a change of wording there does not break the
    // test; just the number is fixed.
    EXPECT_EQ(view.ui.Text("lbl_level_num").getString(), "4" + Language::Text("Fuben", "LevelStr"));
    // Closed before the next case, so each result goes through a whole opening and not through a
    // refresh of an open window.
    view.Close();
    ui.Step();
  }
}

// The second opening guards against a cell that stays hidden from the first. `view` is read after
// that opening too, which relies on the controller keeping the same window object between
// openings.
TEST_F(FubenResultViewsTest, AnAwardOfNoneHidesTheCellAndALaterAwardShowsIt) {
  StrengthResultView& view =
      ShowStrength({.result = 3, .level_num = 1, .award = CellItem{.item_id = 462, .num = 0}});
  EXPECT_FALSE(view.AwardCell()->GetView()->isVisible());
  view.Close();
  ui.Step();
  ShowStrength({.result = 3, .level_num = 2, .award = CellItem{.item_id = 462, .num = 6}});
  EXPECT_TRUE(view.AwardCell()->GetView()->isVisible());
  EXPECT_EQ(view.AwardCell()->GetItem()->num, 6);
}

// No view data is set here: the window has to be fed from the entry message and the result. The
// seven can only be the message's left_award_num, since the table's rounds give five each, 15
// together; the item id matches the table's awardItemId.
TEST_F(FubenResultViewsTest, TheCheckpointResultShowsTheRewardTheRowsCounted) {
  server.Push(SCEnterFubenInit{.fuben_id = 24,
                               .fuben_type = FubenType::Strength,
                               .fuben_left_time = 60,
                               .fuben_info = StrengthFubenInfo{.Level = 2, .left_award_num = 7}});
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::ALL_SUCCESS);
  ctrl.OpenStrengthRV();
  StrengthResultView& view = *ctrl.StrengthResultWindow();
  ui.FinishLoading(view);
  ui.Step();
  ASSERT_TRUE(view.AwardCell()->GetView()->isVisible());
  EXPECT_EQ(view.AwardCell()->GetItem()->item_id, 462);
  EXPECT_EQ(view.AwardCell()->GetItem()->num, 7);
}

TEST_F(FubenResultViewsTest, WithoutDataTheResultReadsNoLevelsAndFailure) {
  ctrl.OpenStrengthRV();
  StrengthResultView& view = *ctrl.StrengthResultWindow();
  ui.FinishLoading(view);
  ui.Step();
  EXPECT_EQ(view.ui.Text("lbl_level_num").getString(), "0" + Language::Text("Fuben", "LevelStr"));
  EXPECT_TRUE(Shown(view, "layout_strength_fail_title"));
}

// Two passes without an entry message or view data in between: the controller itself adds them up,
// 0 + 1 + 1, and the window reads the sum when it opens.
TEST_F(FubenResultViewsTest, TheCheckpointResultCountsTheLevelsPassedInTheStay) {
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::ONE_SUCCESS);
  ctrl.SetStrengthFbResult(STRENFTH_FB_STATE::ONE_SUCCESS);
  ctrl.OpenStrengthRV();
  StrengthResultView& view = *ctrl.StrengthResultWindow();
  ui.FinishLoading(view);
  ui.Step();
  EXPECT_EQ(view.ui.Text("lbl_level_num").getString(), "2" + Language::Text("Fuben", "LevelStr"));
}

// The two parameters differ so that a swap of the gained and the missed sum would show. One tap on
// OK has to do both things: send a single leave request and close the window.
TEST_F(FubenResultViewsTest, TheTowerDefenceResultShowsBothSumsAndLeavesOnOk) {
  ctrl.OpenTfRV({.param_1 = 1200, .param_2 = 800});
  TafangResultView& view = *ctrl.TafangResultWindow();
  ui.FinishLoading(view);
  ui.Step();
  EXPECT_EQ(*view.Gained()->GetData<int64_t>(), 1200);
  EXPECT_EQ(*view.Missed()->GetData<int64_t>(), 800);
  view.OnClickOk();
  EXPECT_EQ(server.Take<CSOutFubenReq>().size(), 1u);
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace ostrel::test
