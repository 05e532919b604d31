/*
 * Drives the boss panel the way the game does, with a scene event to open or close it and server
 * lists to fill it. Rows, panel and BossData share the same records, so sorting and counting down
 * in the panel also change what the controller's data returns. Once a boss is alive, a click on
 * its row becomes a move and fight order on the fake combat port. Rows can be read after the panel
 * has loaded and a list has arrived, in either order.
 */
#include "client/game/boss/BossRefreshBoss.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/SceneEventType.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/ports/CombatPort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// Wild bosses 1, 2, 3 of levels 50, 60, 40 in scene 6; special boss 9 in scene 15.
BossTables Tables() {
  return BossTables::FromJson(
      *Json::Parse(R"({
    "BossChallengeConfig": [{"bossType": 1, "bosses": [{"bossId": 1}, {"bossId": 2}, {"bossId": 3}]}],
    "BossMapPoint": {"1": {"1": {"sceneId": 6, "pos": [14, 36]}, "2": {"sceneId": 6, "pos": [5, 6]},
                           "3": {"sceneId": 6, "pos": [7, 8]}},
                     "4": {"9": {"sceneId": 15, "pos": [1, 1]}}}})"),
      *Json::Parse(R"({"1": {"name": "甲", "level": 50}, "2": {"name": "乙", "level": 60},
                                                "3": {"name": "丙", "level": 40}, "9": {"name": "丁", "level": 1}})"));
}

class FakeCombat : public CombatPort {
 public:
  void MoveToPos(int scene_id, int x, int y, int range, int) override {
    moves.push_back({scene_id, x, y, range});
  }
  void SetMoveEndType(MoveEndType type) override { end_type = type; }
  void SetMoveParam1(int id) override { param1 = id; }
  std::vector<std::array<int, 4>> moves;
  MoveEndType end_type = MoveEndType::Normal;
  // Starts at -1 because a click sets 0, which would otherwise look the same as no call.
  int param1 = -1;
  Binding binding{*this};
};

class BossRefreshBossTest : public testing::Test {
 protected:
  // The body runs after all members are built, and lists pushed later count down from this time.
  BossRefreshBossTest() { WallClock::Instance->SetTime(1'700'000'000); }

  // Sends wild bosses only, with the seconds left until each appears. The two frames afterwards
  // let the rows be drawn before a test reads them.
  void Lists(std::vector<std::pair<int, uint32_t>> bosses) {
    BossKind kind{.boss_type = 1};
    for (const auto& [id, seconds] : bosses)
      kind.bosses.push_back({.bossId = static_cast<uint16_t>(id), .refresh_time = seconds});
    server.Push(SCBossInfoNew{.kinds = {kind}});
    ui.Step();
    ui.Step();
  }
  // Loading is completed by hand after the event, since the panel's list and widgets are needed by
  // the checks that follow.
  void EnterScene(int scene_id) {
    GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, scene_id, 0, 0);
    ui.FinishLoading(Panel());
    ui.Step();
    ui.Step();
  }
  BossRefreshBoss& Panel() { return ctrl.RefreshView(); }
  std::vector<int> ShownIds() {
    std::vector<int> ids;
    // A row may carry no record; such rows are skipped, so the result holds the filled ones in
    // display order.
    for (RefreshBossItem* row : Panel().List()->GetAllItems())
      if (row->Data() != nullptr) ids.push_back(row->Data()->bossId);
    return ids;
  }
  // Positions count from 1, and the row must exist because the result is dereferenced directly.
  RefreshBossItem& Row(int position) { return *Panel().List()->GetItemAt(position); }
  std::string Time(int position) { return Row(position).ui.Text("lbl_time").getString(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeCombat combat;
  BossCtrl ctrl{Tables()};
};

TEST_F(BossRefreshBossTest, ABossSceneOpensThePanelAndAnotherSceneClosesIt) {
  // The list arrives before the panel opens, so the panel has to read what is already stored. The
  // other tests push after entering.
  Lists({{1, 0}});
  EnterScene(6);
  ASSERT_TRUE(Panel().IsOpen());
  ASSERT_TRUE(Panel().List() != nullptr);
  EXPECT_EQ(Panel().OpenType(), BOSS_TYPE::WILD);
  EXPECT_THAT(ShownIds(), ElementsAre(1));
  // Scene 999 has no boss in the tables. The panel closes within the event itself, with no frame
  // in between.
  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, 999, 0, 0);
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(BossRefreshBossTest, SoonerBossesComeFirstThenLowerLevels) {
  EnterScene(6);
  // Boss 2 is already out and leads. Bosses 1 and 3 tie at 30 seconds, so level 40 goes before
  // level 50.
  Lists({{1, 30}, {2, 0}, {3, 30}});
  EXPECT_THAT(ShownIds(), ElementsAre(2, 3, 1));
  // The stored list itself is in the panel's order, which the boss window shows too.
  EXPECT_EQ(ctrl.Data().GetBossListByBossType(BOSS_TYPE::WILD).records[1]->level, 40);
}

TEST_F(BossRefreshBossTest, ACountdownEndsInAnAliveBossThatTheWholeHallSees) {
  EnterScene(6);
  Lists({{1, 5}});
  EXPECT_EQ(Time(1), "00:00:05");
  EXPECT_EQ(Row(1).ui.Text("lbl_time").getColor(), COLOR3B::COLOR_FF3934);
  Row(1).OnClick();
  EXPECT_TRUE(combat.moves.empty());  // Not alive yet.
  // The extra tenth carries the run past the second's edge: 2.1 seconds leave 3 on display, and
  // 3.1 more pass the end of the 5.
  ui.RunFor(2.1);
  EXPECT_EQ(Time(1), "00:00:03");
  ui.RunFor(3.1);
  EXPECT_EQ(Time(1), Language::Text("Boss", "CanKill"));
  EXPECT_EQ(Row(1).ui.Text("lbl_time").getColor(), COLOR3B::COLOR_1CF21C);
  // The countdown has written 0 into the shared record, so other readers of the wild list see the
  // boss alive without a new message.
  EXPECT_EQ(ctrl.Data().GetBossListByBossType(BOSS_TYPE::WILD).records[0]->refresh_time, 0);

  Row(1).OnClick();
  ASSERT_EQ(combat.moves.size(), 1u);
  // Scene 6 and position 14, 36 come from boss 1's map point; the last number is the range.
  EXPECT_EQ(combat.moves[0], (std::array<int, 4>{6, 14, 36, 1}));
  EXPECT_EQ(combat.end_type, MoveEndType::FightByMonsterId);
  // Here the parameter is 0, not the boss id, although the end type is to fight by monster id.
  EXPECT_EQ(combat.param1, 0);
}

// The panel's toggle folds the list away and brings it back; it shows an arrow, never a close button that
// would stay alone on the main screen.
TEST_F(BossRefreshBossTest, TheToggleFoldsTheListAndShowsWhichWayItGoes) {
  EnterScene(6);
  ASSERT_TRUE(Panel().IsOpen());
  XButton& toggle = Panel().ui.Button("btn_chooseType");
  EXPECT_EQ(toggle.getImage().path(), ResPath::GetBoss("fold_left"));
  Tap(toggle);
  ui.Step();
  // Folding hides the left layout and leaves the panel open, so the toggle remains available to
  // bring the list back.
  EXPECT_FALSE(Panel().IsListShown());
  EXPECT_FALSE(Panel().ui.Layout("layout_leftPanel").isVisible());
  EXPECT_EQ(toggle.getImage().path(), ResPath::GetBoss("fold_right"));
  EXPECT_TRUE(Panel().IsOpen());
  Tap(toggle);
  ui.Step();
  EXPECT_TRUE(Panel().ui.Layout("layout_leftPanel").isVisible());
  EXPECT_EQ(toggle.getImage().path(), ResPath::GetBoss("fold_left"));
}

// 3725 is 1 hour, 2 minutes and 5 seconds, all three shown with two digits. A negative value reads
// as zero, which covers a countdown that overshoots.
TEST_F(BossRefreshBossTest, TheTimeReadsHoursMinutesAndSeconds) {
  EXPECT_EQ(RefreshBossItem::TimeText(3725), "01:02:05");
  EXPECT_EQ(RefreshBossItem::TimeText(0), "00:00:00");
  EXPECT_EQ(RefreshBossItem::TimeText(-4), "00:00:00");
}

}  // namespace
}  // namespace ostrel::test
