// The brave checkpoint against the real server: the window shows the checkpoints cleared, a ready chest is
// taken, the sweep tip makes the free first sweep, the challenge's scene shows the guide panel until the role
// leaves it, and a checkpoint result reaches the result window.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int BRAVE_SCENE = 69;

class BraveRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds)
      throw std::runtime_error("the brave checkpoint road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static StrenfthFbData& Data() { return StrenfthFbCtrl::Instance->Data(); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(BraveRoadTest, AChestIsTakenASweepMadeAndAResultShown) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  server.Control("game/brave/set", Json::Object({{"role", "Hero"}, {"cleared", 10}, {"sweeps_made", 0}}));
  Await([] { return Data().GetCheckPointCount() == 10; });

  StrenfthFbView& view = StrenfthFbCtrl::Instance->View();
  ViewManager::Instance->Open(ViewName::StrenfthFb);
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  client->RunFor(0.1);
  ASSERT_EQ(view.Chest(1)->DrawnState(), StrenfthFbData::READY);
  view.OnClickChest(1);
  Await([&view] { return view.Chest(1)->DrawnState() == StrenfthFbData::TAKEN; });

  view.OnClickSweep();
  StrenfthFbSweepTips& tips = StrenfthFbCtrl::Instance->SweepTips();
  Await([&tips] { return tips.IsOpen() && tips.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_TRUE(tips.ui.Text("lbl_free").isVisible());
  tips.OnClickConfirm();
  Await([] { return Data().GetSweepRemainTime() == StrenfthFbData::SweepCountMax - 1; });

  const auto in_scene = [](bool challenge) {
    return !Scene::Instance->IsSceneLoading() && (Scene::Instance->GetSceneId() == BRAVE_SCENE) == challenge;
  };
  StrenfthFbGuideView& guide = StrenfthFbCtrl::Instance->GuideView();
  EXPECT_FALSE(guide.IsOpen());
  view.OnClickEnter();
  Await([&] { return in_scene(true) && guide.IsOpen(); });
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(3);
  Await([&] { return in_scene(false) && !guide.IsOpen(); });

  server.Control("game/brave/result", Json::Object({{"role", "Hero"}, {"result", 3}}));
  Await([] { return FubenCtrl::Instance->StrengthResultWindow() != nullptr; });
  FubenCtrl::Instance->OpenStrengthRV();
  StrengthResultView& result = *FubenCtrl::Instance->StrengthResultWindow();
  Await([&result] { return result.IsOpen() && result.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_TRUE(result.ui.Layout("layout_strength_success_title").isVisible());
  EXPECT_THAT(result.ui.Text("lbl_level_num").getString(), testing::StartsWith("1"));
}

}  // namespace
}  // namespace ostrel
