// An escort against the real server: the player takes it from the village merchant, picks a grade in the
// escort window, reads its price and starts, which pays it, the cart and the escort panel appear, the main role follows the cart to its
// destination, where it arrives with its dialog and reward, and the player goes on with another escort.

#include <gmock/gmock.h>

#include <ctime>

#include "client/game/escort/EscortCtrl.h"
#include "client/game/escort/EscortView.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/ports/EscortPort.h"
#include "e2e/PlayerControls.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

class EscortRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the escort road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }

  static constexpr int MERCHANT = 4;  // 王老板 of the village, at (40, 62).

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(EscortRoadTest, TheCartIsFollowedToItsDestinationAndTheEscortIsContinued) {
  // Ten in the morning on the server's clock, outside the double hours.
  constexpr int64_t DAY = 86400;
  const int64_t today = (static_cast<int64_t>(std::time(nullptr)) - MINI_TIME_BASE) / DAY;
  server.Control("game/clock", Json::Object({{"unix_time", MINI_TIME_BASE + today * DAY + 10 * 3600}}));
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  constexpr double COINS = 1'000'000;
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 65}, {OBJ_ATTR::ACTOR_BIND_COIN, COINS}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS; });
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 42}, {"y", 62}}));
  Await([] { return Scene::Instance->GetSceneId() == 1 && !Scene::Instance->IsSceneLoading(); });

  EscortCtrl& escort = *EscortCtrl::Instance;
  EscortView& window = escort.View();
  test::OpenByNpcService(*client, MERCHANT, "我要押镖", ViewName::Escort);
  Await([&] { return window.GetSelectedGrade() == 1; });
  window.SelectGrade(2);
  client->RunFor(0.2);
  EXPECT_TRUE(test::ShowsText("押金：20000", window.GetRootNode())) << "grade 2's price";
  test::Tap(window.ui.Button("btn_start"));
  client->RunFor(0.2);
  if (escort.Data().ViewPopAlert().IsOpen())
    escort.Data().ViewPopAlert().OnClickOK();  // Outside the double hours.
  Await([] { return EscortPort::Get().GetEscortHandle() > 0; });
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS - 20000; }, __LINE__);
  CommonLeftView& panel = FubenCtrl::Instance->GetCommonLeftView();
  Await([&] { return panel.IsOpen() && panel.GetViewType() == 5; });
  // The server's figures of the escort fill the tracker's side of the team members.
  const auto tracker = [] {
    return MainuiCtrl::Instance->GetTaskGuideName(static_cast<int>(MainuiTaskPart::GuideSlot::Right));
  };
  Await([&] { return tracker() == "act_ya_song"; });

  // The main role walks the cart home by itself.
  Await([&] { return escort.GetResultAlert() != nullptr && escort.GetResultAlert()->IsOpen(); });
  Await([&] { return tracker() == "team"; });  // The end of the escort gives the side back.
  EXPECT_NE(escort.GetResultText().find("200000"), std::string::npos);  // Grade 2's experience.
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);
  // The reward, and the deposit (押金) back.
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == COINS + 40000; });
  EXPECT_EQ(escort.Data().escort_remain_count, 2);
  Await([&] { return !panel.IsOpen(); });

  client->RunFor(0.2);
  escort.GetResultAlert()->OnClickOK();  // Go on with another escort.
  Await([] { return EscortPort::Get().GetEscortHandle() > 0; });
  Await([&] { return panel.IsOpen() && panel.GetViewType() == 5; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

TEST_F(EscortRoadTest, AStartTheRoleCannotPayIsToldAndNoCartComes) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 65}, {OBJ_ATTR::ACTOR_BIND_COIN, 0}});
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", 42}, {"y", 62}}));
  Await([] { return Scene::Instance->GetSceneId() == 1 && !Scene::Instance->IsSceneLoading(); });

  EscortCtrl& escort = *EscortCtrl::Instance;
  EscortView& window = escort.View();
  test::OpenByNpcService(*client, MERCHANT, "我要押镖", ViewName::Escort);
  Await([&] { return window.GetSelectedGrade() == 1; });
  client->RunFor(0.2);
  test::Tap(window.ui.Button("btn_start"));
  client->RunFor(0.2);
  if (escort.Data().ViewPopAlert().IsOpen()) escort.Data().ViewPopAlert().OnClickOK();
  Await([] { return test::ShowsText("绑定金币不足"); }, __LINE__);
  EXPECT_EQ(EscortPort::Get().GetEscortHandle(), 0);

  // Without the money the player leaves the window: by its ×, and once opened again by the back key, which
  // asks nothing about ending the game over it.
  const auto shows_window = [] { return test::ShowsText("开始护送"); };
  ASSERT_TRUE(shows_window());
  test::Tap(window.ui.Get("btn_close_window"));
  client->RunFor(0.2);
  EXPECT_FALSE(shows_window());
  test::OpenByNpcService(*client, MERCHANT, "我要押镖", ViewName::Escort);
  Await(shows_window, __LINE__);
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client->RunFor(0.2);
  EXPECT_FALSE(shows_window());
  EXPECT_FALSE(test::ShowsText("是否退出游戏"));
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
