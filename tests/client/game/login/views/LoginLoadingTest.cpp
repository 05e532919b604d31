/*
 * Tests the loading screen, from its percentage formula to its cooperation with the scene, the
 * preload and file downloads. The fixture writes "full", "quit" and "hook" into one string as the
 * bar fills, the loading state is left and the agent is told of the scene, so a single comparison
 * checks both order and number. The screen closes only when the bar is full and the scene has been
 * entered, in whichever order these happen.
 */
#include "client/game/login/views/LoginLoading.h"

#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/systool/EventSystem.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

TEST(LoginProgressTest, WeighsDownloadsByTheirSize) {
  constexpr int64_t KIB = 1024;
  constexpr int64_t MIB = KIB * KIB;
  // The fields are the bar's own progress, the bytes loaded and the bytes in total. A download of
  // 1 MiB takes a share of 20 percent, but the share stays between 10 (100 KiB) and 80 (8 MiB).
  // The last case gives 50 * 0.8 + 20 = 60, as bytes beyond the total count no further.
  const std::pair<LoginProgress, double> cases[] = {
      {{50, 0, 0}, 50},        {{50, MIB / 2, MIB}, 50}, {{100, 0, MIB}, 80},      {{100, 0, 100 * KIB}, 90},
      {{100, 0, 8 * MIB}, 20}, {{0, MIB, MIB}, 20},      {{50, 9 * MIB, MIB}, 60},
  };
  for (const auto& [progress, percent] : cases) EXPECT_NEAR(progress.CalcPercent(), percent, 1e-9);
  // One byte short must not round up to 100, because a full bar counts as finished.
  EXPECT_LT((LoginProgress{100, 3 * MIB - 1, 3 * MIB}.CalcPercent()), 100);
  EXPECT_EQ((LoginProgress{100, 3 * MIB, 3 * MIB}.CalcPercent()), 100);
}

// The fixture is itself the agent adapter, put in place by binding_, so the scene hook reaches it
// directly.
class LoginLoadingTest : public LoginWindowsTest, public AgentAdapter {
 protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    player.LogsIn("ann");
    completed_ = GlobalEventSystem->Bind(LoginEventType::LOADING_COMPLETED, [this] { events += "full "; });
    quit_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_QUIT, [this] { events += "quit "; });
  }

  void OnFirstEnterGameScene() override { events += "hook "; }

  static void OpenLoading() { LoginController::Instance->GetScreens().OpenLoading(); }
  static void EnterScene() { GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, 1, 0, 0); }
  static double Bar() { return FindAll<XLoadingBar>().at(0)->getPercent(); }

  std::string events;

 private:
  Subscription completed_;
  Subscription quit_;
  Binding binding_{*this};
};

TEST_F(LoginLoadingTest, AFullBarWaitsForTheScene) {
  OpenLoading();
  EXPECT_FALSE(player.Sees("layout_total_server"));
  EXPECT_THAT(Language::List("MapLoading", "Tips"), testing::Contains(player.Reads("progress_txt")));
  client.RunFor(0.5);
  // The bar runs by time here and needs about one second; the tolerance covers the length of a
  // frame.
  EXPECT_NEAR(Bar(), 50, 4);
  client.RunFor(2);
  EXPECT_TRUE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "full ");

  EnterScene();
  // The second event must add nothing: "quit" and "hook" occur once below.
  EnterScene();
  EXPECT_FALSE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "full quit hook ");
}

TEST_F(LoginLoadingTest, AnEnteredSceneWaitsForTheBar) {
  // The scene comes before the window is open and has to be remembered until the bar is full.
  EnterScene();
  OpenLoading();
  client.RunFor(0.5);
  OpenLoading();  // The role's record has arrived: the run goes on.
  EXPECT_TRUE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "");
  // 0.5 and 0.6 seconds make 1.1, enough for one run. Had the second opening restarted the bar, it
  // would stand at about 60 percent and the window would still be up.
  client.RunFor(0.6);
  EXPECT_FALSE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "full quit hook ");
}

// The window can open again before its layout is released, as after a failed reconnection in the game.
TEST_F(LoginLoadingTest, AnotherLoginWaitsForItsOwnScene) {
  OpenLoading();
  client.RunFor(2);
  EnterScene();
  EXPECT_EQ(events, "full quit hook ");

  LoginController::Instance->GetScreens().OpenLoginView();
  player.Settle();
  // The scene entered in the first run must be forgotten by now, or the full bar would close the
  // window at once.
  OpenLoading();
  client.RunFor(2);
  EXPECT_TRUE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "full quit hook full ");
  EnterScene();
  EXPECT_FALSE(player.Sees("layout_loading"));
  EXPECT_EQ(events, "full quit hook full quit hook ");
}

TEST_F(LoginLoadingTest, FollowsAPreloadThatIsStillRunning) {
  PerloadCtrl::Instance->Start();
  OpenLoading();
  // While the preload runs, the bar takes its value from there and does not advance by time alone.
  EXPECT_EQ(Bar(), 0);
  client.RunFor(2);
  EXPECT_EQ(Bar(), 100);
  EXPECT_EQ(events, "full ");

  // The preload keeps its callback beyond the layout's release.
  EnterScene();
  client.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  PerloadCtrl::Instance->Start();
  client.RunFor(2);
  EXPECT_EQ(events, "full quit hook ");
}

// A screen of its own, since the login window names no scene.
class LoginDownloadTest : public LoginLoadingTest {
 protected:
  void OpenForAMissingScene() {
    const auto layout = XLayout::create();
    layout->setAnchorPoint(ANCHOR_CENTER);
    HandleRenderUnit->AddUi(layout, COMMON_CONSTS::ZORDER_AGENT_LOGIN);
    loading.emplace(*layout, [] {});
    loading->OpenLoading(1);
  }

  std::optional<LoginLoading> loading;
};

TEST_F(LoginDownloadTest, FilesThatFailForGoodOfferOneDialog) {
  client.http->Fail("/cdn", ScriptedHttpService::FOR_GOOD);
  OpenForAMissingScene();
  // Long enough for further failures to come in, none of which may open a second dialog.
  client.RunFor(10);
  EXPECT_EQ(std::ranges::count(VisibleTexts(), "读取文件出错！"), 1);
  EXPECT_EQ(events, "");

  // A tap beside the dialog must not dismiss it: its button is still looked up afterwards.
  Tap(Vec2{5, 5});
  Tap(FindByText("退出游戏"));
  EXPECT_EQ(HostAdapter::Instance->getRequest(), HostAdapter::Request::END_GAME);
  loading.reset();
  client.log.Clear();
}

TEST_F(LoginDownloadTest, TheBarAndTheTextFollowTheFiles) {
  const std::string picture = FileUtils::Instance->getStringFromFile("res/xui/login/loading.png");
  // Without FOR_GOOD the reply does not serve every request, so the download stays partly done for
  // the checks below.
  client.http->Reply("/cdn", picture);
  OpenForAMissingScene();
  client.RunFor(2);
  // At most two decimals, and no trailing zero: 12.5 would match, 12.50 would not.
  EXPECT_THAT(player.Reads("progress_txt"),
              testing::MatchesRegex("正在下载文件：[0-9]{1,2}(\\.[0-9]?[1-9])?%"));
  EXPECT_LT(Bar(), 100);

  client.http->Reply("/cdn", picture, ScriptedHttpService::FOR_GOOD);
  // Stops at the first event, so the text is read when the bar has just become full.
  ASSERT_TRUE(client.RunUntil([this] { return !events.empty(); }, FRAME));
  EXPECT_EQ(player.Reads("progress_txt"), "正在下载文件：100%");
}

}  // namespace
}  // namespace ostrel::test
