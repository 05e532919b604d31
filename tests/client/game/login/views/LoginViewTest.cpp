/*
 * Plays the login window from the account form to a connection attempt, with scripted servers,
 * HTTP replies and cached values. Confirm and ServerTried turn the outcome into a server id, with
 * 0 for no attempt, and Marked tells which entry is highlighted. The tests follow one choice
 * through the window: the marked server, the one whose entry check is under way and the one
 * connected to must agree. The last tests start from cached reconnection values instead of from
 * taps.
 */
#include "client/agent/AgentAdapter.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

using testing::EndsWith;

class LoginViewTest : public LoginWindowsTest {
 protected:
  // Two pages. The account was last on server 3, and 12 is recommended.
  void LogInToTwelveServers() {
    std::vector<Json> servers;
    for (int id = 1; id <= 12; ++id) servers.push_back(Server(id));
    ListServers(servers, 12);
    // The key contains the account's name, and the value must be stored before the login that
    // reads it.
    PlatformAdapter::Instance->SaveShareValue("dev_annlast_login_server", "3");
    player.LogsIn("ann");
  }

  // The server that the enter button leads to now.
  int Confirm() {
    // Attempts pile up over a test, so only a growing count shows that this tap led to a
    // connection. ServerTried alone would give the server of an earlier attempt.
    const size_t attempts = game.Attempts().size();
    player.Taps("btn_enter_game");
    if (game.Attempts().size() == attempts) return 0;
    // An attempt still under way would make the next tap do nothing, so it is ended here.
    GameNet::Instance->DisconnectGameServer();
    return ServerTried();
  }

  // The texts of the cells and shortcuts that are marked.
  static std::vector<std::string> Marked() {
    std::vector<std::string> marked;
    for (const auto& image : FindAll<XImage>()) {
      if (!image->getTexturePath().ends_with("/054.png")) continue;
      const std::string& name = image->getName();
      // The mark in a list cell has no name and is told by the first text of its parent; the marks
      // of the two shortcuts carry names of their own.
      marked.push_back(name.empty() ? VisibleTexts(image->getParent()).at(0) : name);
    }
    return marked;
  }

  // The cache must be filled before StartLogin, which picks the server from it. The wait between
  // closing and starting lets the old layouts be released, so the windows are built anew.
  void ReconnectTo(int server_id) {
    LoginCache::Set(LoginCache::PRVE_ACCOUNT_NAME, "ann");
    LoginCache::Set(LoginCache::PRVE_SRVER_ID, server_id);
    LoginCache::Set(LoginCache::IS_RECONNECT_ING, "true");
    LoginController::Instance->AgentLoginViewClose(false);
    client.RunFor(XuiBaseView::RELEASE_DELAY + 1);
    LoginController::Instance->StartLogin();
    player.Settle();
  }

  using Texts = std::vector<std::string>;
};

TEST_F(LoginViewTest, OffersTheLastLoginServerInPlaceOfTheAccountWindow) {
  EXPECT_EQ(client.audio.music, "res/audio/background/10005.mp3");
  EXPECT_FALSE(player.Sees("layout_total_server"));
  LogInToTwelveServers();

  EXPECT_FALSE(player.Sees("layout_login"));
  EXPECT_FALSE(player.Sees("layout_change_server"));
  EXPECT_EQ(player.Reads("lab_server_name"), "S3");
  EXPECT_THAT(player.PictureOf("img_server_status1"), EndsWith("006.png"));
  player.Taps("btn_enter_game");
  // The first attempt is still under way, so the second tap must not start another.
  player.Taps("btn_enter_game");
  EXPECT_EQ(game.Attempts().size(), 1u);
  EXPECT_EQ(ServerTried(), 3);
}

TEST_F(LoginViewTest, TheMarkedServerIsTheOneThatIsEntered) {
  LogInToTwelveServers();
  player.Taps("btn_change_server");
  EXPECT_FALSE(player.Sees("layout_default_server"));
  EXPECT_EQ(player.Reads("lab_recommend_login_name"), "12服-S12");
  EXPECT_EQ(player.Reads("lab_last_login_name"), "3服-S3");
  // The list opens at the newest page, which holds 11 and 12, so server 10 is not on the screen
  // yet.
  EXPECT_FALSE(ShowsText("10服-S10"));
  EXPECT_EQ(Marked(), Texts{"img_last_login_name"});

  player.TapsText("11服-S11");
  EXPECT_EQ(Marked(), Texts{"11服-S11"});
  EXPECT_EQ(Confirm(), 11);

  player.Taps("btn_recommend_login_name");
  EXPECT_EQ(Marked(), Texts{"img_recommend_login_name"});
  EXPECT_EQ(Confirm(), 12);

  // Turning the page goes back to the last-login server.
  player.TapsText("11服-S11");
  // Server 11 was marked on the other page, and its mark must not linger as a choice the player no
  // longer sees.
  player.TapsText("1-10服");
  EXPECT_EQ(Marked(), Texts{"img_last_login_name"});
  EXPECT_EQ(Confirm(), 3);

  // A tap on the cell's lamp, beside its text, counts too.
  Tap(ScreenCenterOf(*player.WaitForText("9服-S9")) - Vec2{90, 0});
  EXPECT_EQ(Confirm(), 9);
}

// A channel that answers twice verifies the account twice, and the second list may differ.
TEST_F(LoginViewTest, ANewListWhileTheServersAreShownRenamesTheShortcuts) {
  LogInToTwelveServers();
  player.Taps("btn_change_server");
  player.TapsText("11-12服");
  player.TapsText("11服-S11");
  // The stored last server, 3, is missing from this list, so its last entry, 2, takes that place.
  // The marked 11 is gone too, and entering it must no longer be possible.
  ListServers({Server(1), Server(2)}, 1);
  LoginController::Instance->LoginPlatSucc("ann");
  player.Settle();
  EXPECT_EQ(player.Reads("lab_recommend_login_name"), "1服-S1");
  EXPECT_EQ(player.Reads("lab_last_login_name"), "2服-S2");
  EXPECT_FALSE(ShowsText("11服-S11"));
  EXPECT_EQ(Marked(), Texts{"img_last_login_name"});
  EXPECT_EQ(Confirm(), 2);
  player.Taps("btn_recommend_login_name");
  EXPECT_EQ(Confirm(), 1);
}

TEST_F(LoginViewTest, AServerThatIsClosedOrPausedSaysWhenItOpens) {
  // The value is seven minutes past midnight in UTC and is shown as 08:07, so the texts use a
  // clock eight hours ahead.
  constexpr int64_t MARCH_5_0807 = 1709597220;
  ListServers({Server(1).Set("open_time", MARCH_5_0807), Server(2).Set("pause_time", MARCH_5_0807 + 60)});
  player.LogsIn("ann");
  EXPECT_THAT(player.PictureOf("img_server_status1"), EndsWith("004.png"));
  // A closed server starts no connection; the tap only shows the text.
  EXPECT_EQ(Confirm(), 0);
  EXPECT_TRUE(ShowsText("该服务器将于3月5日08:07开启"));

  player.Taps("btn_change_server");
  player.TapsText("2服-S2");
  EXPECT_EQ(Confirm(), 0);
  EXPECT_TRUE(ShowsText("该服务器维护中，预计3月5日08:08恢复"));
}

TEST_F(LoginViewTest, TheEntryCheckAdmitsToTheServerThatWasAskedAbout) {
  GLOBAL_CONFIG.param_list.Set("act_url", "http://operator/entry");
  // Servers with is_new 0 wait for the entry check once act_url is set.
  ListServers({Server(1).Set("is_new", 0), Server(2).Set("is_new", 0)});
  player.LogsIn("ann");
  // No answer has come yet, so nothing is tried and the check stays open.
  EXPECT_EQ(Confirm(), 0);
  player.Taps("btn_change_server");
  player.TapsText("2服-S2");
  // The answer concerns server 1, and the player is let into that one although 2 is marked by now.
  client.http->Reply("serverid=1", "1");
  player.Settle();
  EXPECT_EQ(ServerTried(), 1);
}

TEST_F(LoginViewTest, TheLastConfirmWinsOverAnEntryCheckStillUnderWay) {
  GLOBAL_CONFIG.param_list.Set("act_url", "http://operator/entry");
  ListServers({Server(1).Set("is_new", 0), Server(2).Set("is_new", 0), Server(3)});
  player.LogsIn("ann");
  player.Taps("btn_enter_game");
  player.Taps("btn_change_server");
  player.TapsText("2服-S2");
  player.Taps("btn_enter_game");
  client.http->Reply("serverid=1", "1");
  player.Settle();
  // The answer about server 1 is outdated, since the player has confirmed server 2 in the
  // meantime.
  EXPECT_EQ(ServerTried(), 0);
  client.http->Reply("serverid=2", "1");
  player.Settle();
  EXPECT_EQ(ServerTried(), 2);

  // Nor does the answer come in between the attempts at a server that needs no check.
  player.Taps("img_return");
  player.LogsIn("ann");
  player.Taps("btn_enter_game");
  player.Taps("btn_change_server");
  player.TapsText("3服-S3");
  // Server 3 has no is_new entry and is tried at once, without a check.
  EXPECT_EQ(Confirm(), 3);
  client.http->Reply("serverid=1", "1");
  player.Settle();
  EXPECT_EQ(ServerTried(), 3);
}

TEST_F(LoginViewTest, GoingBackDropsAnEntryCheckThatIsUnderWay) {
  GLOBAL_CONFIG.param_list.Set("act_url", "http://operator/entry");
  ListServers({Server(1).Set("is_new", 0)});
  // An admission must not connect and a refusal must not open a dialog once the player has left.
  for (const char* answer : {"1", "0"}) {
    player.LogsIn("ann");
    player.Taps("btn_enter_game");
    player.Taps("img_return");
    client.http->Reply("serverid=1", answer);
    player.Settle();
    EXPECT_EQ(ServerTried(), 0) << answer;
    EXPECT_FALSE(player.Sees("btn_OK")) << answer;  // Nor is a refusal told at the account window.
  }
}

TEST_F(LoginViewTest, BackLeadsToTheAccountWindowAndTheNextAccountGetsItsOwnList) {
  struct Channel : AgentAdapter {
    void OnClickBackLogin() override { ++backs; }
    int backs = 0;
    Binding binding{*this};
  } channel;
  LogInToTwelveServers();
  player.Taps("btn_change_server");
  // Leaves a connection attempt under way, which going back has to cancel.
  player.Taps("btn_enter_game");
  player.Taps("img_return");
  EXPECT_TRUE(player.Sees("layout_login"));
  EXPECT_FALSE(player.Sees("layout_total_server"));
  EXPECT_FALSE(GameNet::Instance->IsGameServerInAsyncConnect());
  EXPECT_EQ(channel.backs, 1);

  ListServers({Server(5)});
  player.LogsIn("bob");
  // With a single server in bob's list, its name shows that nothing of ann's twelve is kept.
  EXPECT_EQ(player.Reads("lab_server_name"), "S5");
  player.Taps("btn_change_server");
  EXPECT_FALSE(ShowsText("S11"));
  EXPECT_FALSE(ShowsText("1-10服"));
}

TEST_F(LoginViewTest, BackAfterARefusedLoginHangsUpWithoutADialog) {
  player.LogsIn("ann");
  player.Taps("btn_enter_game");
  game.Accept();
  // The refusal has been handled before the player goes back, and the drop that follows must not
  // open a dialog either.
  game.Push(SCLoginFailAck{.error_code = TAG_LOGIN_OP_ERROR::SERVER_BUSY});
  player.Taps("img_return");
  EXPECT_FALSE(game.IsOpen());
  game.Drop();
  EXPECT_FALSE(player.Sees("btn_OK"));
}

TEST_F(LoginViewTest, ARefusedLoginSaysWhyAndLetsThePlayerTryAgain) {
  player.LogsIn("ann");
  const struct {
    TAG_LOGIN_OP_ERROR code;
    const char* text;
  } cases[] = {
      {TAG_LOGIN_OP_ERROR::PASSWD_ERROR, "登录密码错误，无法进入服务器"},
      {TAG_LOGIN_OP_ERROR::DB_SERVER_CLOSE, "数据服务器已关闭，暂时无法登录"},
      {static_cast<TAG_LOGIN_OP_ERROR>(99), "登录失败（错误码：99），请稍后重试"},
  };
  for (const auto& [code, text] : cases) {
    player.Taps("btn_enter_game");
    game.Accept();
    game.Push(SCLoginFailAck{.error_code = code});
    EXPECT_TRUE(ShowsText(text)) << text;
    EXPECT_FALSE(game.IsOpen()) << text;
    EXPECT_TRUE(player.Sees("layout_total_server")) << text;
    EXPECT_FALSE(player.Sees("btn_OK")) << text;
  }
  EXPECT_EQ(game.Attempts().size(), std::size(cases));
}

TEST_F(LoginViewTest, ShowsTheVersionOnceThatOfTheAssetsIsKnown) {
  EXPECT_FALSE(ShowsText("v.1."));
  GLOBAL_CONFIG.package_info.version = "2.0";
  GLOBAL_CONFIG.version_info.assets_info.version = 34;
  // The version text is made together with the views, so they have to be rebuilt after the values
  // change. The label joins "v.1.", the package version "2.0" and the assets version 34.
  LoginController::Instance->GetScreens().RemakeViews();
  LoginController::Instance->GetScreens().OpenLoginView();
  EXPECT_TRUE(ShowsText("v.1.2.0.34"));
}

TEST_F(LoginViewTest, AnEmptyListSaysSoAndLeadsNowhere) {
  // Flag 4 hides the only server, so an ordinary account gets an empty list.
  ListServers({Server(1).Set("flag", 4)});
  player.LogsIn("ann");
  EXPECT_EQ(player.Reads("lab_server_name"), "暂无可用的服务器");
  player.Taps("btn_change_server");
  // The shortcut has no server behind it; the tap is logged and changes nothing.
  player.Taps("btn_recommend_login_name");
  EXPECT_TRUE(client.log.Contains("data is null"));
  EXPECT_EQ(Confirm(), 0);
}

TEST_F(LoginViewTest, AReconnectionConnectsBehindTheLoadingLayout) {
  // Server 2 is paused far into the future, which would stop a tap on the enter button, but a
  // reconnection goes ahead all the same.
  ListServers({Server(1), Server(2).Set("pause_time", 4'000'000'000)});
  ReconnectTo(2);
  EXPECT_EQ(ServerTried(), 2);
  EXPECT_TRUE(player.Sees("layout_loading"));
  EXPECT_FALSE(player.Sees("layout_total_server"));
}

TEST_F(LoginViewTest, AReselectionConnectsOverTheBareBackground) {
  // ReconnectTo sets the reconnection entry as well, so this one must take precedence and keep the
  // loading layout away.
  LoginCache::Set(LoginCache::IS_RESELECTROLE, "true");
  ReconnectTo(1);
  EXPECT_EQ(ServerTried(), 1);
  for (const char* layout : {"layout_loading", "layout_total_server", "layout_login"}) {
    EXPECT_FALSE(player.Sees(layout)) << layout;
  }
}

TEST_F(LoginViewTest, AReconnectionToAnUnlistedServerEndsAtTheAccountWindow) {
  // Server 9 is not in the list, so there is nothing to connect to; the loading layout must not
  // stay up, and the player can log in again by hand.
  ReconnectTo(9);
  EXPECT_EQ(ServerTried(), 0);
  EXPECT_TRUE(player.Sees("layout_login"));
  EXPECT_FALSE(player.Sees("layout_loading"));
  EXPECT_FALSE(player.Sees("layout_total_server"));
}

}  // namespace
}  // namespace ostrel::test
