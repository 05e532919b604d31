/*
 * Runs the real main screen controller over parts that write their calls into one shared list,
 * with a role, a scene and a connected fake server around it. A test builds the view, opens it,
 * acts, and then reads the list through `CallsOf`.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "client/game/mainui/MainuiFakes.h"

namespace ostrel::test {

// The main screen's controller over recording parts, with a main role and a scene.
class MainuiFixture : public testing::Test {
 protected:
  MainuiFixture() { ctrl.emplace(RecordingMakers(calls)); }

  MainuiView& view() { return *ctrl->GetView(); }
  void Build() {
    ctrl->ReloadView();
    ui.FinishLoading(view());
  }
  void Open() {
    ViewManager::Instance->Open(ViewName::MainUi, 0);
    ui.RunFor(0.1);
  }
  // Empties the list last, so a test sees just the calls made after the screen opened.
  void BuildAndOpen() {
    Build();
    Open();
    calls.clear();
  }
  // The calls of one part, without its name.
  std::vector<std::string> CallsOf(std::string_view part) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      // The dot keeps apart names that share a beginning: asked for "Chat", "Chat.Open" gives
      // "Open" and "ChatBar.Open" is passed over.
      if (call.starts_with(std::string(part) + ".")) found.push_back(call.substr(part.size() + 1));
    }
    return found;
  }

  TestUi ui;
  Notices notices;
  GameVoManager records;
  RoleData role{records};
  MainuiFakeScene scene;
  ConnectedGameServer server;
  Calls calls;
  // Declared last and so destroyed first, while the list and the role are still alive.
  std::optional<MainuiCtrl> ctrl;
};

}  // namespace ostrel::test
