#include "client/game/worldboss/WorldBossLeftView.h"

#include <gmock/gmock.h>

#include "client/events/SceneEventType.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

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
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  }
  WorldBossLeftView& Panel() { return ctrl.WorldBossView(); }
  std::string Text(std::string_view name) { return Panel().ui.Text(name).getString(); }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeScene scene;
  FubenCtrl ctrl{FubenTables{}};
};

TEST_F(WorldBossLeftViewTest, TheFirstRankingOpensThePanelAndAnEmptyOneStillTellsTheOwnPlace) {
  Ranking({{.hurt = 5000, .name = "<b>Ann</b>", .index = 1}, {.hurt = 4000, .name = "Bob", .index = 2}});
  ASSERT_TRUE(Panel().IsOpen());
  ASSERT_EQ(Panel().RankList()->GetAllItems().size(), 2u);
  EXPECT_EQ(Panel().RankList()->GetItemAt(1)->ui.Text("txt_name").getString(), "<b>Ann</b>");  // Plain text.
  Ranking({}, 65, 7);
  EXPECT_TRUE(Panel().RankList()->GetAllItems().empty() ||
              Panel().RankList()->GetItemAt(1)->Data() == nullptr);
  EXPECT_EQ(Text("txt_index"), "7");
  EXPECT_EQ(Text("txt_hurt"), "900");
}

TEST_F(WorldBossLeftViewTest, TheTimeCountsDownToZeroAndTheNextRankingStartsItAgain) {
  Ranking({}, 65);
  ui.RunFor(1.05);
  EXPECT_EQ(Text("txt_remain_time"), "01:04");
  ui.RunFor(65);
  EXPECT_EQ(Text("txt_remain_time"), "0");
  EXPECT_FALSE(Panel().IsCountingDown());
  Ranking({}, 10);
  EXPECT_TRUE(Panel().IsCountingDown());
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
  EXPECT_EQ(WorldBossLeftView::TimeText(65), "01:05");
  EXPECT_EQ(WorldBossLeftView::TimeText(0), "0");
  EXPECT_EQ(WorldBossLeftView::TimeText(-3), "0");
}

}  // namespace
}  // namespace ostrel::test
