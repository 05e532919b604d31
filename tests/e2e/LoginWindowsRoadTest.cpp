// The login as a player goes through it: by taps on the windows, against the real server.

#include <gmock/gmock.h>

#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "support/GameControl.h"
#include "support/LoginPlayer.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

// Plays the login through taps and typed text and judges it by the windows the player sees. Launch
// builds a client on the test's data directory and a LoginPlayer on top of that client; calling it
// again acts as the next start of the same installation. The tests then log in, choose a server,
// create, pick or delete a role, and let ExpectToEnterAs confirm the arrival in the world. The
// server's recorded requests show which server was really asked for.
class LoginWindowsRoadTest : public testing::Test {
 protected:
  // A desktop takes its list from its own configuration; a phone gets the operator's.
  Json DesktopSettings() const {
    // Both entries lead to the same address and port, so only the server_id in the login request
    // tells which one the player chose.
    const auto entry = [this](int id, const char* name) {
      return Json::Object({{"id", id},
                           {"key_id", id},
                           {"name", name},
                           {"ip", "127.0.0.1"},
                           {"port", server.GamePort()},
                           {"is_new", 0}});
    };
    const Json list = Json::Object({{"server_list", Json::Array({entry(1, "Old"), entry(2, "New")})}});
    return Json::Object({{"global_config", Json::Object({{"server_info", list}})}});
  }

  // `settings` are laid over the desktop's.
  void Launch(Platform platform = Platform::WINDOWS, const Json& settings = Json::Object()) {
    Json all = DesktopSettings();
    // The overlay works on top-level keys only: a "global_config" passed in would take the place
    // of the whole server list.
    for (const auto& [key, value] : settings.Members()) all.Set(key, value);
    // The player is built on the client, so it has to go before emplace destroys the old client.
    player.reset();
    client.emplace(TestOptions{.platform = platform,
                               .settings = all,
                               .operator_url = server.Url(),
                               .data_path = installation.path()});
    player.emplace(*client);
    if (!client->StartGame()) throw std::runtime_error("the client did not start");
  }

  void CreateRole(const char* name) {
    player->Types("edit_name_1", name);
    player->Taps("btn_enter");
  }

  void ExpectToEnterAs(const char* name) {
    // The loading window has to be seen before its absence counts. Waiting only for it to be gone
    // would succeed at once, before it had opened.
    player->WaitFor("layout_loading");
    ASSERT_TRUE(client->RunUntil([] { return !LoginPlayer::Sees("layout_loading"); }));
    ASSERT_TRUE(client->RunUntil([name] {
      const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
      return role.RoleId() != 0 && role.name == name;
    }));
    for (const char* window :
         {"layout_login", "layout_total_server", "layout_role_create", "layout_role_select"}) {
      EXPECT_FALSE(player->Sees(window)) << window;
    }
    EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
  }

  ServerProcess server;
  // Kept across launches and destroyed after the client, so a second Launch finds what the first
  // one stored.
  TempDir installation;
  std::optional<TestClient> client;
  std::optional<LoginPlayer> player;
};

TEST_F(LoginWindowsRoadTest, APlayerCreatesARoleAndFindsItAgainAtTheNextLaunch) {
  Launch();
  player->LogsIn("ann");
  EXPECT_EQ(player->Reads("lab_server_name"), "Old");
  player->Taps("btn_change_server");
  // The row's label joins the id and the name of the entry, here 2 and "New".
  player->TapsText("2服-New");
  player->Taps("btn_enter_game");
  player->Taps("btn_prof2");
  CreateRole("Ada");
  ExpectToEnterAs("Ada");
  EXPECT_EQ(RequestsSeen<CSLoginReq>(server).at(0).server_id, 2u);

  Launch();
  player->WaitFor("layout_btn_login");
  player->Settle();
  // Nothing was typed in this run: the account, and below it the server "New", come from the data
  // directory of the first launch.
  EXPECT_EQ(player->Reads("edit_idinput_1"), "ann");
  player->Taps("layout_btn_login");
  EXPECT_EQ(player->Reads("lab_server_name"), "New");
  player->Taps("btn_enter_game");
  player->TapsText("Ada");
  // The role was made with btn_prof2, and the 2 in the picture's name is that choice come back
  // from the server.
  EXPECT_THAT(player->PictureOf("img_role_bg"), testing::EndsWith("role_2_0.png"));
  player->Taps("btn_enter");
  ExpectToEnterAs("Ada");
}

TEST_F(LoginWindowsRoadTest, APhonePlayerReadsTheNoticeAndReplacesARole) {
  Launch(Platform::ANDROID);
  player->WaitFor("layout_btn_login");
  player->Settle();
  player->Taps("layout_btn_login");
  player->WaitFor("img_notice");
  // Added only now, because the account name is known once the login is through, and before the
  // server is entered, so that the role is in the list.
  server.Control("game/add_role", Json::Object({{"account", UserVo::Instance->plat_name}, {"name", "Ada"}}));
  // A notice that arrives while the panel is open shows only the next time.
  ASSERT_TRUE(client->RunUntil([] {
    // The tap is repeated in every round until the text shows, since one early tap could open the
    // panel without the notice.
    Tap(FindByName("img_notice"));
    return ShowsText("欢迎来到本地测试服");
  }));
  player->Taps("btn_iknow");
  player->Taps("btn_enter_game");

  player->TapsText("Ada");
  player->Taps("btn_del_role");
  player->Taps("btn_OK");
  // The name must vanish before the next tap, which needs the place the deleted role leaves free.
  ASSERT_TRUE(client->RunUntil([] { return !ShowsText("Ada"); }));
  player->Taps("img_create_role");
  CreateRole("Bo");
  ExpectToEnterAs("Bo");
}

TEST_F(LoginWindowsRoadTest, AServerThatRefusesTheLoginSaysWhyAndThePlayerMayTryAgain) {
  Launch(Platform::WINDOWS,
         Json::Object({{"login_password", "999"}}));  // The server wants the digest of "000".
  player->LogsIn("ann");
  player->Taps("btn_enter_game");
  player->WaitForText("登录密码错误，无法进入服务器");
  EXPECT_TRUE(player->Sees("layout_total_server"));
  // The refusal is told as plain text on the server window, with no dialog to confirm, so the
  // entry button stays within reach.
  EXPECT_FALSE(player->Sees("btn_OK"));

  player->Taps("btn_enter_game");
  // The second request proves that the button still works after a refusal. With the password still
  // wrong, the player must stay on the server window.
  ASSERT_TRUE(client->RunUntil([this] { return RequestsSeen<CSLoginReq>(server).size() == 2; }));
  EXPECT_TRUE(player->Sees("layout_total_server"));
  EXPECT_FALSE(player->Sees("layout_role_create"));
}

}  // namespace
}  // namespace ostrel::test
