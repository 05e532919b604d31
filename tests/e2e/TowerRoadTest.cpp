// The monster tower against the real server: the player opens it at the tower keeper in the city, the
// window's start button calls up the first floor's monsters round the player, who closes the window and lets
// auto-battle kill them, which wins the floor and its first-clear reward; going on at the question fights the
// second; the rewards are in the bag as the bag window draws them. A reset for its ingots starts the climb
// again, and the one-key sweep for its bound ingots lifts it to the best floor with the repeat rewards.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/tower/TowerBattleCtrl.h"
#include "client/manager/ViewManager.h"
#include "e2e/BagCellDrawn.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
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
  void Stop() {
    TowerBattleCtrl::Instance->ContinueDialog()->OnClickCancel();
    Await([] { return !TowerBattleCtrl::Instance->ContinueDialog()->IsOpen(); });
    client->RunFor(0.1);
  }
  // The player closes the tower window by its close button and lets auto-battle fight.
  void FightOn(TowerBattleView& view) {
    XButton& close = view.ui.Button("btn_close_window");
    Await([&close] { return test::IsReachable(close); });
    test::Tap(close);
    Await([&view] { return !view.IsOpen(); });
    test::SwitchAutoFight(*client, true);
  }
  void CloseBag() {
    ViewManager::Instance->GetView(ViewName::Bag)->Close();
    Await([] { return !ViewManager::Instance->IsOpen(ViewName::Bag); });
  }

  static constexpr int CITY = 2;
  static constexpr int KEEPER = 33;         // 神秘老人, at (97, 88).
  static constexpr int FIRST_CLEAR = 1073;  // 强化石, floor n: n of them.
  static constexpr int REPEAT = 1074;       // 精炼石, one a floor.

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(TowerRoadTest, FloorsAreFoughtForTheirRewardsAndAfterAResetTheBestIsSwept) {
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
  Await([this] {
    return server.Control("game/tower/state", Json::Object({{"role", "Hero"}}))["fighting"].AsBool();
  });
  EXPECT_EQ(Data().GetCurrTowerFloor(), 0);  // Nothing is won by asking.
  FightOn(view);
  AwaitAskAt(1);
  // Going on fights the next floor's monsters.
  Alert& ask = *TowerBattleCtrl::Instance->ContinueDialog();
  Await([&ask] { return ask.GetOkBtn() != nullptr && test::IsReachable(*ask.GetOkBtn()); });
  test::Tap(*ask.GetOkBtn());
  AwaitAskAt(2);
  Stop();
  EXPECT_EQ(Data().GetMaxTowerFloor(), 2);

  // 强化石 of floors 1 and 2 (one and two), in one stack of three as the bag window draws it.
  test::OpenBagByItsIcon(*client);
  Await([] { return test::BagDrawsItem(FIRST_CLEAR, "3"); });
  CloseBag();

  // A reset for its 100 ingots starts the climb again; the sweep for its 50 bound ingots lifts it to the
  // best floor with the repeat rewards of floors 1 and 2.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_GOLD, 100}, {OBJ_ATTR::ACTOR_BIND_GOLD, 50}});
  OpenAtTheKeeper();
  test::Tap(view.ui.Button("btn_reset"));
  Await([] { return Data().GetCurrTowerFloor() == 0 && Data().GetLeaveRefreshTimes() == 2; });
  test::Tap(view.ui.Button("btn_onekey"));
  Await([] { return Data().GetCurrTowerFloor() == 2; });
  client->RunFor(0.1);
  EXPECT_EQ(Data().GetLeaveTimes(), 0);  // The day's one sweep is spent.
  EXPECT_EQ(view.Floor(1)->Data()->n_floor, 3);
  Await([] { return test::ShowsOnTop("强化石x3"); });  // Floor 3's first-clear reward, named under its cell.
  view.Close();
  Await([&view] { return !view.IsOpen(); });
  test::OpenBagByItsIcon(*client);
  Await([] { return test::BagDrawsItem(REPEAT, ""); });
}

}  // namespace
}  // namespace ostrel
