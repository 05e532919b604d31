/*
 * Checks the guide list of the current scene's bosses, first through the static row functions and
 * then through an opened view. Boss data flows from FakeBosses into sorted rows, and a click on a
 * row flows out to FakeCombat, whose fields record what was ordered. The refresh depends on the
 * view's state: a folded list keeps its rows, and closing the view ends the ticking.
 */
#include "client/game/boss/BossGuideView.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Json.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return 5; }
  Binding binding{*this};
};

// The list is copied out on each call, so a test can change it between two refreshes.
class FakeBosses : public BossPort {
 public:
  std::vector<BossRefresh> GetSceneBossList() const override { return bosses; }
  std::vector<BossRefresh> bosses;
  Binding binding{*this};
};

// The fields start at values that a click must change, so a call that was never made shows up in
// the checks. The last argument of MoveToPos is not recorded.
class FakeCombat : public CombatPort {
 public:
  void MoveToPos(int scene, int x, int y, int range, int) override { moves.push_back({scene, x, y, range}); }
  void SetMoveEndType(MoveEndType type) override { end_type = type; }
  void SetMoveParam1(int id) override { monster = id; }
  void SetGuajiType(GuajiType type) override { guaji = type; }
  std::vector<std::vector<int>> moves;
  MoveEndType end_type = MoveEndType::Normal;
  int monster = 0;
  GuajiType guaji = GuajiType::None;
  Binding binding{*this};
};

// Monster 1 is level 10, monster 2 level 80, monster 3 level 50.
BossTables Tables() {
  return BossTables::FromJson(
      Json::Object(), *Json::Parse(R"({"1": {"name": "甲", "level": 10}, "2": {"name": "乙", "level": 80},
                                      "3": {"name": "丙", "level": 50}})"));
}

TEST(BossGuideRowsTest, TheBossesOfTheSceneAreCountedDownAndTheLivingComeFirst) {
  // The data is 10 seconds old (100 against 110). Boss 2 goes from 30 to 20, boss 3 from 5 to 0
  // without turning negative, and the entry of scene 6 is dropped.
  const BossData data{Tables()};
  const std::vector<GuideBossRow> rows =
      BossGuideView::BuildRows({{.scene_id = 5, .boss_id = 2, .refresh_time = 30, .now_time = 100},
                                {.scene_id = 5, .boss_id = 1, .refresh_time = 0, .now_time = 100},
                                {.scene_id = 6, .boss_id = 3, .refresh_time = 0, .now_time = 100},
                                {.scene_id = 5, .boss_id = 3, .refresh_time = 5, .now_time = 100}},
                               5, 110, data);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].boss.boss_id, 3);  // Counted down to 0 by now, so out, and above level 10.
  EXPECT_EQ(rows[0].boss.refresh_time, 0);
  EXPECT_EQ(rows[1].boss.boss_id, 1);
  EXPECT_EQ(rows[2].boss.boss_id, 2);
  EXPECT_EQ(rows[2].boss.refresh_time, 20);
  // now_time advances together with the remaining time; otherwise the next count would subtract
  // the same 10 seconds again.
  EXPECT_EQ(rows[2].boss.now_time, 110);
  EXPECT_EQ(rows[2].level, 80);
}

TEST(BossGuideRowsTest, ARowTellsMinutesAndSecondsOrThatTheBossIsOut) {
  // 3725 seconds are 62 minutes and 5 seconds. The minutes wrap at 60, giving 02:05, and no hour
  // is shown.
  EXPECT_EQ(GuideBossRender::Text({.boss = {.refresh_time = 3725}, .name = "乙"}), "乙(02:05)");
  EXPECT_EQ(GuideBossRender::Text({.boss = {.refresh_time = 0}, .name = "甲"}),
            "甲(" + Language::Text("Boss", "BossAppear") + ")");
}

class BossGuideViewTest : public testing::Test {
 protected:
  TestUi ui;
  FakeScene scene;
  FakeBosses bosses;
  FakeCombat combat;
  // Must precede the view, which receives it on construction.
  BossData data{Tables()};
  OwnedView<BossGuideView> view{data};
};

TEST_F(BossGuideViewTest, OpenThePanelListsTicksAndAClickFightsTheBoss) {
  bosses.bosses = {{.scene_id = 5, .boss_id = 2, .refresh_time = 90, .now_time = NOW_TIME},
                   {.scene_id = 5, .boss_id = 1, .refresh_time = 0, .now_time = NOW_TIME}};
  view.Open();
  ui.FinishLoading(view);
  ui.RunFor(0.1);
  ASSERT_NE(view.List(), nullptr);
  ASSERT_EQ(view.List()->GetAllItems().size(), 2u);
  // Positions count from 1. Boss 1 was supplied second but is alive, so it leads.
  EXPECT_EQ(view.List()->GetItemAt(1)->Data()->boss.boss_id, 1);
  EXPECT_TRUE(view.IsTicking());
  // This row is boss 2, still waiting for its refresh; a click sends the role there all the same.
  view.List()->GetItemAt(2)->OnClick();
  EXPECT_EQ(combat.guaji, GuajiType::Auto);
  ASSERT_EQ(combat.moves.size(), 1u);
  EXPECT_EQ(combat.moves[0][0], 5);
  EXPECT_EQ(combat.end_type, MoveEndType::FightByMonsterId);
  EXPECT_EQ(combat.monster, 2);

  view.OnToggle();  // A hidden list is not refreshed.
  bosses.bosses.clear();
  // Gives a refresh time to run: if the folded list were still updated, the emptied source would
  // leave it without rows.
  ui.RunFor(1.1);
  EXPECT_EQ(view.List()->GetAllItems().size(), 2u);
  view.Close();
  EXPECT_FALSE(view.IsTicking());
}

}  // namespace
}  // namespace ostrel::test
