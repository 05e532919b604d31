// The monster tower against the real server: the player opens it at the tower keeper in the city, the
// window's start button wins the first floor, the player stops at the go-on question, then climbs on to the
// eighth floor by going on at each question; after a reset the one-key sweep lifts the climb to that best
// floor.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/tower/TowerBattleCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "support/GameControl.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

class TowerRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the tower road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static TowerBattleData& Data() { return TowerBattleCtrl::Instance->Data(); }
  // The tower keeper of the city opens the tower.
  void OpenAtTheKeeper() {
    test::OpenByNpcService(*client, KEEPER, "挑战镇魔塔", ViewName::TowerBattleView);
    TowerBattleView& view = TowerBattleCtrl::Instance->View();
    Await([&view] { return view.IsOpen() && view.IsLoaded(); });
    client->RunFor(0.1);
  }

  // The go-on question after the fight that cleared `floor`.
  void AwaitAskAt(int floor, int line = __builtin_LINE()) {
    Await(
        [floor] {
          Alert* ask = TowerBattleCtrl::Instance->ContinueDialog();
          return Data().GetCurrTowerFloor() == floor && ask != nullptr && ask->IsOpen() && ask->IsLoaded();
        },
        line);
  }

  static constexpr int BEST = 8;
  static constexpr int CITY = 2;
  static constexpr int KEEPER = 33;  // 神秘老人, at (97, 88).

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TowerRoadTest, FloorsAreClimbedAndAfterAResetTheBestIsSwept) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}});  // The tower's level.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", 94}, {"y", 88}}));
  Await([] { return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading(); });

  TowerBattleView& view = TowerBattleCtrl::Instance->View();
  OpenAtTheKeeper();
  test::Tap(view.ui.Button("btn_start"));
  AwaitAskAt(1);
  TowerBattleCtrl::Instance->ContinueDialog()->OnClickCancel();
  Await([] { return !TowerBattleCtrl::Instance->ContinueDialog()->IsOpen(); });
  client->RunFor(0.1);
  EXPECT_EQ(Data().GetCurrTowerFloor(), 1);  // Stopping fights no further floor.

  // Going on at each question climbs a floor a fight.
  if (!view.IsOpen()) OpenAtTheKeeper();
  test::Tap(view.ui.Button("btn_start"));
  AwaitAskAt(2);
  for (int floor = 3; floor <= BEST; ++floor) {
    Alert& ask = *TowerBattleCtrl::Instance->ContinueDialog();
    Await([&ask] { return ask.GetOkBtn() != nullptr && test::IsReachable(*ask.GetOkBtn()); });
    test::Tap(*ask.GetOkBtn());
    AwaitAskAt(floor);
  }
  TowerBattleCtrl::Instance->ContinueDialog()->OnClickCancel();
  Await([] { return !TowerBattleCtrl::Instance->ContinueDialog()->IsOpen(); });
  EXPECT_EQ(Data().GetMaxTowerFloor(), BEST);

  // A reset starts the climb again; the one-key sweep lifts it to the best floor.
  if (!view.IsOpen()) OpenAtTheKeeper();
  test::Tap(view.ui.Button("btn_reset"));
  Await([] { return Data().GetCurrTowerFloor() == 0; });
  test::Tap(view.ui.Button("btn_onekey"));
  Await([] { return Data().GetCurrTowerFloor() == BEST; });
  client->RunFor(0.1);
  EXPECT_EQ(Data().GetMaxTowerFloor(), BEST);
  EXPECT_EQ(view.Floor(1)->Data()->n_floor, BEST + 1);
}

}  // namespace
}  // namespace ostrel
