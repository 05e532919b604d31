#pragma once

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "support/FakeGameServer.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel::test {

// The whole client at its account window, with scripted HTTP and a game server that the test works by hand.
// Server n of the list is "S<n>" and listens on port 7000 + n.
class LoginWindowsTest : public testing::Test {
 protected:
  static constexpr int BASE_PORT = 7000;

  explicit LoginWindowsTest(const TestOptions& options = {}) : client(options) {}

  void SetUp() override {
    ASSERT_TRUE(client.StartGame());
    ListServers({Server(1)});
    player.WaitFor("layout_btn_login");
    player.Settle();
    client.log.Clear();
  }

  // A missing node, picture or text is only ever logged.
  void TearDown() override { EXPECT_THAT(client.log.Errors(), testing::IsEmpty()); }

  static Json Server(int id) {
    return Json::Object({{"id", id},
                         {"key_id", id},
                         {"name", fmt::format("S{}", id)},
                         {"ip", "10.0.0.1"},
                         {"port", BASE_PORT + id}});
  }

  static void ListServers(const std::vector<Json>& servers, int recommended = 1) {
    GLOBAL_CONFIG.server_info =
        Json::Object({{"server_list", Json::Array(servers)}, {"last_server", recommended}});
  }

  // The id of the server that was last connected to; 0 for none.
  int ServerTried() const { return game.Attempts().empty() ? 0 : game.Attempts().back().port - BASE_PORT; }

  // Confirms the chosen server, which answers with these roles.
  void EnterServerWith(std::vector<RoleListEntry> roles) {
    player.Taps("btn_enter_game");
    game.Accept();
    game.Push(SCRoleListAck{.role_list = std::move(roles)});
    client.RunFor(1);
  }

  FakeGameServer game;
  TestClient client;
  LoginPlayer player{client};
};

}  // namespace ostrel::test
