// The tutorial against the real server: a new role is welcomed, a guide the server starts highlights a
// main-screen icon, its progress is saved on the server, and after a new login the guide is back until the
// highlighted icon is tapped.

#include <gmock/gmock.h>

#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/GuideView.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/XButton.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int SHOP_GUIDE = 2;  // Highlights the shop icon of the main screen.

class GuideRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the guide road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  void Launch() {
    client.reset();
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  }
  int SavedGuide() const {
    return server.Control("game/guide/state", Json::Object({{"role", "Hero"}}))["guide_id"].AsInt();
  }
  // Taps through the welcome that every run shows a role of level 1.
  void PassWelcome() {
    WelcomeView& welcome = GuideCtrl::Instance->Welcome();
    Await([&welcome] { return welcome.IsOpen() && welcome.IsLoaded(); });
    client->RunFor(0.1);
    test::Tap(welcome.ui.Button("btn_startgame"));
    Await([&welcome] { return !welcome.IsOpen(); });
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(GuideRoadTest, AGuideIsSavedOnTheServerAndResumedAfterANewLogin) {
  Launch();
  Require(test::EnterWithNewRole(*client, "Hero", /*with_tutorial=*/true));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  PassWelcome();

  server.Control("game/guide/open", Json::Object({{"role", "Hero"}, {"guide_id", SHOP_GUIDE}}));
  Await(
      [] { return GuideCtrl::Instance->GetGuideId() == SHOP_GUIDE && GuideCtrl::Instance->IsInGuideView(); });
  EXPECT_TRUE(GuideCtrl::Instance->View().HasMask());
  Await([this] { return SavedGuide() == SHOP_GUIDE; });

  // A new run of the client, into the same role.
  Launch();
  Require(client->StartGame());
  LoginController::Instance->LoginPlatSucc("ann");
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  Await([] { return UserVo::Instance->GetRoleList().size() == 1; });
  LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
  Await([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; });
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  // The saved guide's start closes every window, the welcome too when it came first.
  Await([] { return GuideCtrl::Instance->Welcome().IsOpen() || GuideCtrl::Instance->IsInGuideView(); });
  if (GuideCtrl::Instance->Welcome().IsOpen()) PassWelcome();
  Await(
      [] { return GuideCtrl::Instance->GetGuideId() == SHOP_GUIDE && GuideCtrl::Instance->IsInGuideView(); });

  test::Tap(GuideCtrl::Instance->View().GetCenterLayer());
  Await([] { return !GuideCtrl::Instance->IsGuideing(); });
  Await([this] { return SavedGuide() == 0; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
