// A game master of the operator's file: the head bar shows the GM button, its panel's buttons reach the
// server, which serves the command and says so.

#include <gmock/gmock.h>

#include <string>

#include "GameMasterFile.h"
#include "PlayerControls.h"
#include "client/game/clientcmd/GmView.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

class GmRoadTest : public testing::Test {
 protected:
  // Throws instead of recording a failure, so a stuck step ends the test before later steps touch
  // views that never opened. The default argument is evaluated at the call, which makes the
  // reported line the caller's.
  static void Require(bool holds, int line = __builtin_LINE()) {
    if (!holds) throw std::runtime_error("the GM road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    // Hands the line on; without it the error would name this helper and not the step that waited.
    Require(client->RunUntil(done), line);
  }
  // Dereferences the main view and its head bar unchecked, so callers wait for the main view to be
  // loaded first.
  static MainuiHeadbar& Headbar() {
    return static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  }

  // Enters as a new role and opens the GM panel through the head bar's button.
  XuiBaseView& OpenPanel() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    // The button's existence is not enough, as the head bar has one for ordinary players too;
    // being reachable by a tap is what marks the game master.
    Await([] { return Headbar().GetGmButton() != nullptr && test::IsReachable(*Headbar().GetGmButton()); });
    test::OpenBy(*client, *Headbar().GetGmButton(), ViewName::GmView, "the head bar's GM button");
    XuiBaseView& panel = *ViewManager::Instance->GetView(ViewName::GmView);
    // The panel's buttons are looked up in its loaded layout, so callers get it after it is both
    // open and loaded. The reference is to the view manager's own view.
    Await([&] { return panel.IsOpen() && panel.IsLoaded(); });
    return panel;
  }

  // Declared before the server, whose initializer writes the operator file into it. Destruction
  // runs in reverse, so the folder outlasts the server that was given the file.
  test::TempDir folder;
  test::ServerProcess server{{"--operator", test::OperatorFileWithGameMaster(folder)}};
  // Built inside the test, once the server can supply its address and port.
  std::optional<test::TestClient> client;
};

TEST_F(GmRoadTest, TheGameMastersPanelRaisesTheLevelOnTheServer) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  Await([] { return Headbar().GetGmButton() != nullptr && test::IsReachable(*Headbar().GetGmButton()); });
  EXPECT_TRUE(test::DrawsOnTop(*Headbar().GetGmButton()));

  test::OpenBy(*client, *Headbar().GetGmButton(), ViewName::GmView, "the head bar's GM button");
  XuiBaseView& panel = *ViewManager::Instance->GetView(ViewName::GmView);
  Await([&] { return panel.IsOpen() && panel.IsLoaded(); });
  EXPECT_TRUE(test::ShowsOnTop("5"));   // The GM level.
  test::Tap(panel.ui.Button("btn_4"));  // "@level 80".
  // Three effects are awaited in turn: the role's level attribute, the notice that the command was
  // served, and the head bar's label, which shows that the change also reached the screen.
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 80; });
  Await([] { return test::ShowsText("GM命令已执行"); });
  Await([] { return Headbar().GetLevelLabel()->getString().find("80") != std::string::npos; });
}

TEST_F(GmRoadTest, TheBackToTownButtonMovesTheGameMasterToTheTown) {
  XuiBaseView& panel = OpenPanel();
  Await([] { return test::ShowsText("新手村"); });  // A new role starts in the village.
  test::Tap(panel.ui.Button("btn_6"));              // "@move 2".
  Await([] { return test::ShowsText("青石城"); });
  Await([] { return test::ShowsText("GM命令已执行"); });
  // Looked for after the success notice has appeared, so that a refusal would have had time to
  // show.
  EXPECT_FALSE(test::ShowsText("本服务器不支持该命令"));
}

// Stands outside the fixture, whose server is started with a game master in its operator file;
// this one starts without that argument.
TEST(GmRoadPlainTest, WithoutTheOperatorsSettingTheHeadBarShowsNoGmButton) {
  test::ServerProcess server;
  test::TestClient client(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  ASSERT_TRUE(test::EnterWithNewRole(client, "Hero"));
  ASSERT_TRUE(client.RunUntil([] { return MainuiCtrl::Instance->IsViewLoaded(); }));
  // An absence cannot be waited for, so the client runs on for half a second to let a late change
  // of the head bar show itself.
  client.RunFor(0.5);
  auto& headbar = static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  // The button is part of the head bar even here, so the test demands that it exists and then that
  // no tap can reach it.
  ASSERT_NE(headbar.GetGmButton(), nullptr);
  EXPECT_FALSE(test::IsReachable(*headbar.GetGmButton()));
}

}  // namespace
}  // namespace ostrel
