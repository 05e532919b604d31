/*
 * Checks the faction battle bar's title, its countdown text and when it opens and closes. Push
 * sends a record through the fake server to FubenCtrl, which drives the bar; the tests then read
 * the bar's own widgets. Time moves on through At, so an expected text is the record's seconds
 * minus the whole seconds run. A test that needs another scene sets it in FakeScene before the
 * record goes out.
 */
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/events/SceneEventType.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

constexpr double T = 1'700'000'000;
constexpr int CAMP_WAR_SCENE = 114;

class FakeScene : public ScenePort {
 public:
  int GetSceneId() const override { return scene_id; }
  int scene_id = CAMP_WAR_SCENE;
};

LeftViewParam N(uint32_t number) {
  return {.number = number};
}

class FubenFactionBattleViewTest : public testing::Test {
 protected:
  FubenFactionBattleViewTest() { WallClock::Instance->SetTime(T); }

  // The bar is loaded only if the record opened it, since a record may also close it or leave it
  // shut.
  void Push(CommonLeftViewInfo info) {
    server.Push(SCCommonLeftViewInfo{.info = std::move(info)});
    ui.FinishLoading(ctrl.GetCommonLeftView());
    if (Bar().IsOpen()) ui.FinishLoading(Bar());
  }
  // The seconds left go into otherParam here but into the second of params in GuildDemon.
  static CommonLeftViewInfo CampWar(uint32_t left, int8_t open = 1) {
    return {.viewType = LeftViewType::CampWar,
            .openState = open,
            .params = {N(1), N(2)},
            .otherParam = {N(left)}};
  }
  static CommonLeftViewInfo GuildDemon(uint32_t left) {
    return {.viewType = LeftViewType::GuildDemonFuben, .openState = 1, .params = {N(1), N(left)}};
  }
  // Runs the frames (and the device clock) on to `at` seconds after the record.
  void At(double at) {
    // RunFor takes a span, so the seconds already run come off: At(1.05), then At(125.05), runs
    // 124 more. Moments must rise within a test.
    ui.RunFor(at - elapsed_);
    elapsed_ = at;
  }
  void ChangeScene(int scene_id) {
    // Set before the event fires, so that a handler asking the port gets the new scene.
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  }
  FubenFactionBattleView& Bar() { return ctrl.GetFactionBattleView(); }
  std::string Time() { return Bar().ui.Text("txt_faction_battle_time").getString(); }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  FakeScene scene;
  ScenePort::Binding scene_binding{scene};
  FubenCtrl ctrl{FubenTables{}};
  double elapsed_ = 0;
};

TEST_F(FubenFactionBattleViewTest, TheCampBattleCountsDownToZeroAndStops) {
  Push(CampWar(125));
  ASSERT_TRUE(Bar().IsOpen());
  EXPECT_EQ(Bar().GetType(), static_cast<int>(FubenFactionBattleViewType::CampWar));
  EXPECT_EQ(Bar().ui.Image("img_title").getTexturePath(), FubenFactionBattleView::TitleFrame(1));
  At(1.05);
  EXPECT_EQ(Time(), "02:04");
  At(125.05);
  EXPECT_EQ(Time(), "00:00");
  EXPECT_FALSE(Bar().IsTicking());
  // Running out stops the ticking but leaves the camp battle's bar open at zero.
  At(140.05);
  EXPECT_EQ(Time(), "00:00");
  EXPECT_TRUE(Bar().IsOpen());
}

// From its first opening on, the bar stands at the top centre of the screen, not at its centre.
TEST_F(FubenFactionBattleViewTest, TheBarStandsAtTheTopCentreFromItsFirstOpening) {
  Push(CampWar(60));
  ASSERT_TRUE(Bar().IsOpen());
  ASSERT_NE(Bar().GetRootNode(), nullptr);
  const Rect box = ScreenBox(*Bar().GetRootNode());
  const Size screen = HandleRenderUnit->GetSize();
  EXPECT_NEAR(box.center().x, screen.width / 2, 1);
  EXPECT_NEAR(box.maxY(), screen.height - 8, 1);
}

TEST_F(FubenFactionBattleViewTest, AZeroTimeClosesTheBarAndItOpensOnlyInItsScene) {
  Push(CampWar(60));
  ASSERT_TRUE(Bar().IsOpen());
  Push(CampWar(0, -1));
  EXPECT_FALSE(Bar().IsOpen());
  scene.scene_id = 1;
  Push(CampWar(60, -1));
  EXPECT_FALSE(Bar().IsOpen());
}

TEST_F(FubenFactionBattleViewTest, ATickThatMeetsZeroClosesTheBar) {
  Push(CampWar(60));
  // Written straight into the data, the zero comes with no message, so the tick has to find it. A
  // record that itself says zero closes the bar, unlike a countdown that runs out.
  ctrl.Data().SetCommonLeftViewData(CampWar(0), T);
  At(1.05);
  EXPECT_FALSE(Bar().IsOpen());
}

TEST_F(FubenFactionBattleViewTest, TheGuildDemonCountsHoursAndThenShowsTheFixedTitle) {
  scene.scene_id = GUILD_DEMON_SCENE_ID;
  Push(GuildDemon(125));
  ASSERT_TRUE(Bar().IsOpen());
  EXPECT_EQ(Bar().GetType(), static_cast<int>(FubenFactionBattleViewType::GuildDemonFuben));
  EXPECT_EQ(Bar().ui.Image("img_title").getTexturePath(), FubenFactionBattleView::TitleFrame(2));
  // 124 seconds are left, with hours shown. At 125.05 zero still stands as a time; the fixed title
  // takes over a second later.
  At(1.05);
  EXPECT_EQ(Time(), "00:02:04");
  At(125.05);
  EXPECT_EQ(Time(), "00:00:00");
  At(126.05);
  EXPECT_EQ(Time(), "魔域首领已降临");
}

TEST_F(FubenFactionBattleViewTest, LeavingTheGuildDemonSceneClosesTheBar) {
  scene.scene_id = GUILD_DEMON_SCENE_ID;
  Push(GuildDemon(300));
  ASSERT_TRUE(Bar().IsOpen());
  // 300 seconds were left, so it is the scene change that closes the bar and not the time.
  ChangeScene(1);
  EXPECT_FALSE(Bar().IsOpen());
}

TEST_F(FubenFactionBattleViewTest, TheTitleFallsBackToTheCampBattleForAnyOtherKind) {
  EXPECT_EQ(FubenFactionBattleView::TitleFrame(1), "res/xui/fuben_left/top_title_1.png");
  EXPECT_EQ(FubenFactionBattleView::TitleFrame(2), "res/xui/fuben_left/top_title_2.png");
  EXPECT_EQ(FubenFactionBattleView::TitleFrame(7), "res/xui/fuben_left/top_title_1.png");
}

}  // namespace
}  // namespace ostrel::test
