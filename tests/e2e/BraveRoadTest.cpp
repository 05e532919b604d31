// The brave checkpoint against the real server: the player enters from the window, the challenge's scene shows
// the guide panel, auto-battle kills the checkpoint's monsters, the server's result and count reach the
// client, leaving shows the result window, and the sweep tip makes the free first sweep of what was cleared.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/tafang/FubenResultViews.h"
#include "protocolcommon/records/FubenType.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "engine/base/Json.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int BRAVE_SCENE = 69;
constexpr int CITY = 2;
constexpr int ACTIVITY_ENVOY = 80;  // In the city; its greeting links the brave checkpoint window.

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
  // The player presses the main screen's auto-fight button, to start it or to stop it.
  void PressAutoFight() {
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    client->RunFor(0.1);
    test::Tap(MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node);
    client->RunFor(0.1);
  }
  // The player goes to the activity envoy of the city and taps the link in its greeting.
  void OpenByTheEnvoysLink() {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 101}, {"y", 103}}));
    Await([] { return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetSceneId() == CITY; });
    test::OpenByNpcLink(*client, ACTIVITY_ENVOY, "勇闯关卡", ViewName::StrenfthFb);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(BraveRoadTest, ACheckpointIsFoughtItsResultShownOnLeavingAndWhatWasClearedSwept) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Await([] { return Data().GetCheckPointCount() == 0; });

  StrenfthFbView& view = StrenfthFbCtrl::Instance->View();
  OpenByTheEnvoysLink();
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  client->RunFor(0.1);
  ASSERT_EQ(view.Chest(1)->DrawnState(), StrenfthFbData::LOCKED);

  const auto in_scene = [](bool challenge) {
    return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetMainRole() != nullptr &&
           (Scene::Instance->GetSceneId() == BRAVE_SCENE) == challenge;
  };
  StrenfthFbGuideView& guide = StrenfthFbCtrl::Instance->GuideView();
  EXPECT_FALSE(guide.IsOpen());
  view.OnClickEnter();
  Await([&] { return in_scene(true) && guide.IsOpen(); });
  Await([] { return FubenCtrl::Instance->Data().GetFubenType() == FubenType::Strength; });

  // Auto-battle fights the checkpoint's monsters until the server tells it cleared.
  PressAutoFight();
  ASSERT_EQ(GuajiCtrl::Instance->GetGuajiType(), static_cast<int>(GuajiType::Auto));
  Await([] { return Data().GetCheckPointCount() >= 1 && FubenCtrl::Instance->StrengthResultWindow() != nullptr; });
  EXPECT_EQ(Data().GetBraveCheckpoints()->result, STRENFTH_FB_STATE::ONE_SUCCESS);
  PressAutoFight();
  const int cleared = *Data().GetCheckPointCount();

  // Leaving the scene shows the result: one checkpoint passed is no full success.
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(3);
  Await([&] { return in_scene(false) && !guide.IsOpen(); });
  StrengthResultView& result = *FubenCtrl::Instance->StrengthResultWindow();
  Await([&result] { return result.IsOpen() && result.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_TRUE(result.ui.Layout("layout_strength_fail_title").isVisible());
  EXPECT_THAT(result.ui.Text("lbl_level_num").getString(), testing::StartsWith(std::to_string(cleared)));
  result.Close();

  // What was cleared can be swept: the first sweep is free.
  OpenByTheEnvoysLink();
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  client->RunFor(0.1);
  view.OnClickSweep();
  StrenfthFbSweepTips& tips = StrenfthFbCtrl::Instance->SweepTips();
  Await([&tips] { return tips.IsOpen() && tips.IsLoaded(); });
  client->RunFor(0.1);
  EXPECT_TRUE(tips.ui.Text("lbl_free").isVisible());
  tips.OnClickConfirm();
  Await([] { return Data().GetSweepRemainTime() == StrenfthFbData::SweepCountMax - 1; });
}

}  // namespace
}  // namespace ostrel
