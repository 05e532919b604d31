/*
 * Sets up the main screen for tests that need the real behaviour of its two bars. The role, the
 * scene and the connected server are members that exist before the controller does. BuildAndOpen
 * then makes the controller, finishes loading its view and opens it, so a test can change any of
 * them beforehand.
 */
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiFakes.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {

// The main screen with its real icon bar and head bar, a main role and a connected server.
class MainuiBarsFixture : public testing::Test {
 protected:
  explicit MainuiBarsFixture(Size frame_size = TestOptions{}.frame_size) : ui({.frame_size = frame_size}) {}

  void BuildAndOpen() {
    ctrl.emplace();
    ctrl->ReloadView();
    ui.FinishLoading(*ctrl->GetView());
    ViewManager::Instance->Open(ViewName::MainUi, 0);
    ui.RunFor(0.1);
  }
  // These casts are unchecked and need BuildAndOpen first, since ctrl is empty until then.
  MainuiIconbar& iconbar() { return static_cast<MainuiIconbar&>(*ctrl->GetView()->GetIconbar()); }
  MainuiHeadbar& headbar() { return static_cast<MainuiHeadbar&>(*ctrl->GetView()->GetHeadbar()); }

  TestUi ui;
  Notices notices;
  GameVoManager records;
  RoleData role{records};
  OtherData other;
  MainuiFakeScene scene;
  ConnectedGameServer server;
  std::optional<MainuiCtrl> ctrl;
};

}  // namespace ostrel::test
