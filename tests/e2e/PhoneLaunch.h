#pragma once

// A phone's way into the bundled server: the launch through the channel service, and a returning player's
// entry with the role made before.

#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>

#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/sdk/SdkManager.h"
#include "e2e/PlayerControls.h"
#include "support/ServerProcess.h"
#include "support/TestClient.h"

namespace ostrel::test {

// Launches a phone against `server`, on the installation at `data_path` (by default a fresh one), in place
// of the client there was: the phone's channel service logs `account` in, and its verification brings the
// server list.
inline void LaunchPhone(std::optional<TestClient>& client, const ServerProcess& server,
                        const std::string& data_path = {}, const std::string& account = "ann",
                        std::source_location where = std::source_location::current()) {
  client.reset();
  client.emplace(TestOptions{.platform = Platform::ANDROID,
                             .settings = Json::Object({{"channel_account", account}}),
                             .operator_url = server.Url(),
                             .game_port = server.GamePort(),
                             .data_path = data_path});
  if (!client->StartGame()) throw std::runtime_error("the phone did not start up");
  SdkManager::Instance->Login();
  AwaitControl(
      *client, [] { return UserVo::Instance->plat_is_verify; }, "the channel login's verification", where);
}

// Enters the last server again with the account's first role, as a returning player does, and waits for the
// main screen.
inline void EnterWithFirstRole(TestClient& client,
                               std::source_location where = std::source_location::current()) {
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  AwaitControl(
      client, [] { return !UserVo::Instance->GetRoleList().empty(); }, "the account's roles", where);
  LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
  AwaitControl(
      client, [] { return RoleData::Instance->role_vo.RoleId() != 0; }, "the role in the world", where);
  AwaitControl(
      client, [] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen", where);
}

}  // namespace ostrel::test
