// The game options against the real server: a switch and a pick-up level changed in the settings window are
// saved, by its close and by its return to the roles, and the role enters again with them.

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/UserVo.h"
#include "client/game/setting/SettingCtrl.h"
#include "client/game/setting/SettingNewView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XLayout.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int SHIELD_ALL_ROLE = 6;

class SettingRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the settings road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static SettingNewView& Window() { return *SettingCtrl::Instance->GetView(); }
  static SettingData& Options() { return *SettingData::Instance; }
  static bool InWorld() {
    return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0 &&
           !LoginController::Instance->GetScreens().IsLoginViewOpen();
  }
  // By the main screen's options icon, then the page's tab.
  void OpenWindow(int page) {
    test::OpenByMainScreenIcon(*client, "12", ViewName::Setting);
    Await([] { return Window().IsOpen() && Window().IsLoaded(); });
    test::OpenTab(*client, Window(), page);
    Await([page] { return Window().IsLoaded() && Window().GetShowIndex() == page; });
    client->RunFor(0.1);
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(SettingRoadTest, AChangedOptionSurvivesANewLogin) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await(InWorld);
  ASSERT_FALSE(Options().GetCheckBoxState(SHIELD_ALL_ROLE));

  // The switch is saved by the close.
  OpenWindow(TabIndex::setting_base);
  test::Tap(Window().ui["layout_qh_other_6"].Find<Node>("btn_nohint_checkbox"));
  Await([] { return Options().GetCheckBoxState(SHIELD_ALL_ROLE); });
  Window().Close();
  client->RunFor(0.2);

  // The pick-up level by the return to the roles, which restarts the client without closing the window.
  OpenWindow(TabIndex::setting_assist);
  Require(Window().GetDownBox(SettingNewView::PICK_UP_BOX) != nullptr, __LINE__);
  Window().GetDownBox(SettingNewView::PICK_UP_BOX)->SetListSelectItem(3);
  ASSERT_EQ(Options().GetEquipPickUpLv(), 70);
  test::Tap(Window().ui.Find("btn_return_role"));
  Await([] { return test::FindByText(Language::Text("Common", "Confirm")) != nullptr; });
  test::Tap(test::FindByText(Language::Text("Common", "Confirm")));
  Await([this] { return client->GetRunCount() == 2 && client->IsGameStarted(); });
  Await([] { return UserVo::Instance != nullptr && UserVo::Instance->GetRoleList().size() == 1; });
  ASSERT_FALSE(Options().GetCheckBoxState(SHIELD_ALL_ROLE));  // The first-run list, until the server's.
  LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
  Await(InWorld);
  Await([] { return Options().GetCheckBoxState(SHIELD_ALL_ROLE); });
  EXPECT_EQ(Options().GetEquipDownBoxIndex(), 3);
  EXPECT_EQ(Options().GetEquipPickUpLv(), 70);
  EXPECT_TRUE(Options().GetCheckBoxState(9));  // The boxes left alone keep their states.
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
