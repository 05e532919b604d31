/*
 * Feeds the world boss panel with pushed rankings and scene changes and reads the result back from
 * its widgets. One fixture helper pushes a ranking through the fake server and lets the panel load
 * and redraw; another changes the scene and fires its event. A ranking opens the panel and
 * restarts its countdown, while arriving in the boss's scene opens a closed panel and closes an
 * open one. The tests advance time themselves, so the countdown can be read at chosen moments.
 */
#include "client/game/worldboss/WorldBossLeftView.h"

#include <gmock/gmock.h>

#include "client/events/SceneEventType.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ScenePort.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  int scene_id = 1;
  Binding binding{*this};
};

class WorldBossLeftViewTest : public testing::Test {
 protected:
  WorldBossLeftViewTest() { WallClock::Instance->SetTime(1'700'000'000); }
  void Ranking(std::vector<WorldBossAttacker> rows, uint32_t remain = 65, uint8_t my_index = 3) {
    server.Push(SCWorldBossHurtInfo{
        .myIndex = my_index, .myHurt = 900, .remainTime = remain, .hurt_info = std::move(rows)});
    ui.FinishLoading(Panel());
    ui.Step();
    ui.Step();
  }
  void ChangeScene(int scene_id) {
    // The id changes before the event fires, so a listener that asks the port during the event
    // already reads the new scene.
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  }
  WorldBossLeftView& Panel() { return ctrl.WorldBossView(); }
  std::string Text(std::string_view name) { return Panel().ui.Text(name).getString(); }
  // Whether the panel shows its time line reading `time`, or shows no part of it.
  bool TimeLineShows(std::string_view time) {
    return ShowsText("剩余时间：", Panel().GetRootNode()) && ShowsText(time, Panel().GetRootNode());
  }
  bool TimeLineHidden() {
    return !ShowsText("剩余时间：", Panel().GetRootNode()) && !Panel().ui.Text("txt_remain_time").isVisible();
  }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeScene scene;
  // Declared last, so the UI, server, clock and scene exist before the controller is built and
  // outlive it.
  FubenCtrl ctrl{FubenTables{}};
};

TEST_F(WorldBossLeftViewTest, TheFirstRankingOpensThePanelAndAnEmptyOneStillTellsTheOwnPlace) {
  Ranking({{.hurt = 5000, .name = "<b>Ann</b>", .index = 1}, {.hurt = 4000, .name = "Bob", .index = 2}});
  ASSERT_TRUE(Panel().IsOpen());
  ASSERT_EQ(Panel().RankList()->GetAllItems().size(), 2u);
  EXPECT_EQ(Panel().RankList()->GetItemAt(1)->ui.Text("txt_name").getString(), "<b>Ann</b>");  // Plain text.
  Ranking({}, 65, 7);
  // An empty ranking may leave no items or a first item without data; both count as empty.
  EXPECT_TRUE(Panel().RankList()->GetAllItems().empty() ||
              Panel().RankList()->GetItemAt(1)->Data() == nullptr);
  EXPECT_EQ(Text("txt_index"), "7");
  EXPECT_EQ(Text("txt_hurt"), "900");
}

TEST_F(WorldBossLeftViewTest, TheTimeCountsDownAndOnceOverTheLineIsHiddenUntilTheNextRanking) {
  Ranking({}, 65);
  // One whole second of the 65 has passed, which leaves 64, shown as 01:04. The extra 0.05 keeps
  // the check off the tick's edge.
  ui.RunFor(1.05);
  EXPECT_TRUE(TimeLineShows("01:04"));
  ui.RunFor(65);
  EXPECT_TRUE(TimeLineHidden());  // The fight is over: no 0 to read.
  EXPECT_FALSE(Panel().IsCountingDown());
  Ranking({}, 10);
  EXPECT_TRUE(Panel().IsCountingDown());
  EXPECT_TRUE(TimeLineShows("00:10"));
  // Zero arrives while the 10 seconds are still running and must hide the line at once, not after
  // they run out.
  Ranking({}, 0);  // The end of the fight's ranking.
  EXPECT_TRUE(TimeLineHidden());
}

// Arriving in the boss's scene before any ranking, the panel has no time to tell.
TEST_F(WorldBossLeftViewTest, BeforeAnyRankingTheTimeLineIsHidden) {
  ChangeScene(WORLD_BOSS_SCENE_ID);
  ui.FinishLoading(Panel());
  ui.RunFor(1.5);
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(ShowsText("我的排名：", Panel().GetRootNode()));
  EXPECT_TRUE(TimeLineHidden());
}

TEST_F(WorldBossLeftViewTest, ArrivingInTheSceneWhileOpenClosesThePanelUntilTheNextRanking) {
  ChangeScene(WORLD_BOSS_SCENE_ID);
  EXPECT_TRUE(Panel().IsOpen());
  ChangeScene(WORLD_BOSS_SCENE_ID);
  EXPECT_FALSE(Panel().IsOpen());
  Ranking({});
  EXPECT_TRUE(Panel().IsOpen());
  ChangeScene(1);
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(WorldBossLeftViewTest, TheTimeTextIsMinutesAndSecondsOrZero) {
  // 65 is 1 * 60 + 5. Zero and negative values give a bare 0, not 00:00.
  EXPECT_EQ(WorldBossLeftView::TimeText(65), "01:05");
  EXPECT_EQ(WorldBossLeftView::TimeText(0), "0");
  EXPECT_EQ(WorldBossLeftView::TimeText(-3), "0");
}

}  // namespace
}  // namespace ostrel::test
