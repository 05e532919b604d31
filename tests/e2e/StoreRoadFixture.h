#pragma once

// A road of the whole client against the bundled server on a store of its own, which the road kills and
// starts anew on that store to see that nothing the player earned or paid for is lost.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {

class StoreRoadFixture : public testing::Test {
 protected:
  // Ends the test, naming the line of the road that got stuck.
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds) {
      throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                               std::to_string(where.line()));
    }
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }
  // The same, saying what the road waited for.
  void Await(const std::function<bool()>& done, std::string_view what,
             std::source_location where = std::source_location::current()) {
    if (!client->RunUntil(done)) {
      throw std::runtime_error(std::string("the road got stuck at ") + where.file_name() + ":" +
                               std::to_string(where.line()) + " waiting for " + std::string(what));
    }
  }

  // A server on the road's store, which outlives it.
  virtual void StartServer() {
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db_file});
  }
  // A client started anew against the server.
  virtual void NewClient() {
    client.reset();
    client.emplace(TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server->Url(), .game_port = server->GamePort()});
  }
  // Waits until the main role stands in its loaded scene with the login screens gone.
  void AwaitInWorld() {
    Await([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; });
    Await([] {
      return Scene::Instance != nullptr && Scene::Instance->GetSceneId() != 0 &&
             !Scene::Instance->IsSceneLoading();
    });
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
    OnInWorld();
  }
  // What a road needs once it stands in the world, at each entry.
  virtual void OnInWorld() {}
  // A server on a new store, and a new role of the account ("ann") standing in the world.
  void StartAndEnterWithNewRole(std::string_view role) {
    StartServer();
    NewClient();
    Require(EnterWithNewRole(*client, role));
    AwaitInWorld();
  }
  // Enters with the one role the account ("ann") made before.
  void EnterAgain() {
    Require(client->StartGame());
    LoginController::Instance->LoginPlatSucc("ann");
    LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
    Await([] { return UserVo::Instance != nullptr && UserVo::Instance->GetRoleList().size() == 1; });
    LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
    AwaitInWorld();
  }
  // The server dies and comes back on its store; a new client enters with the role again.
  void RestartServerAndEnterAgain() {
    server->Kill();
    Await([] { return !GameNet::Instance->IsGameServerConnected(); });
    StartServer();
    NewClient();
    EnterAgain();
  }

  // The role's ingots, set by the server and then known to the client.
  void SetGold(std::string_view role, double value) {
    server->Control("game/set_attrs",
                    Json::Object({{"role", std::string(role)},
                                  {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), value}})}}));
    Await([&] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == value; });
  }
  static double Gold() { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD); }
  // A slot of the main role's record as the server sent it (the VIP grade without a trial's).
  static double Attr(int slot) { return RoleData::Instance->GetAttr(slot, true); }
  // Now in the short seconds of the server's messages.
  static int64_t ShortNow() { return std::time(nullptr) - MINI_TIME_BASE; }
  static bool IconShows(std::string_view res) {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
    return icon != nullptr && icon->IsVisible();
  }
  // Taps the control once a tap reaches it; it may not exist before its page is built.
  void TapWhenReachable(const std::function<Node*()>& control,
                        std::source_location where = std::source_location::current()) {
    Await([&] { return control() != nullptr && IsReachable(*control()); }, where);
    Tap(*control());
  }

  TempDir folder;
  std::string db_file = folder.path() + "world.db";
  std::unique_ptr<ServerProcess> server;
  std::optional<TestClient> client;
};

}  // namespace ostrel::test
