/*
 * Checks the game server connection: retries, loss and recovery during play, removals by the
 * server, and reconnecting after a restart. The tests play the server by refusing, accepting or
 * dropping connections, and move the clock with RunFor when a pause or countdown matters.
 * EnterWorld brings a player into the game and clears the messages and screen calls this took.
 * Attempts keeps growing through a test, so its expected sizes include the first connection,
 * whereas Take returns what came since the last call.
 */
#include "client/Globals.h"
#include "client/ReStart.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/login/LoginCache.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Digest.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::ShowsText;
using test::VisibleTexts;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Counts the calls and does nothing else, so a restart requested through it does not take place. A
// test that needs a real one calls Restart.
struct Channel : AgentAdapter {
  void Init() override { ++inits; }
  void OnClickRestartGame() override { ++restarts; }

  int inits = 0;
  int restarts = 0;
  Binding binding{*this};
};

class LoginConnectionTest : public test::LoginRig {
 protected:
  // With the second of two roles.
  void EnterWorld() {
    Connect();
    PushRoles({"Old", "New"});
    // Role ids follow the order of the list from 100, so the second role, New, has id 101.
    login().TryEnterGameServer(user().GetRoleList().at(1));
    // Stands in for the arrival of the role's record, the event that closes the disconnect dialog
    // after a reconnection.
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    server.Take<CSLoginReq>();
    server.Take<CSLoginRoleReq>();
    TakeScreenCalls();
  }

  void RefuseAttempts(int count) {
    for (; count > 0; --count) {
      server.Refuse();
      // Slightly longer than the pause between attempts, so the next one is already waiting when
      // the loop refuses again or the helper returns.
      ui.RunFor(1.1);
    }
  }

  void Kick(CloseType reason) {
    server.Push(SCDisconnectServerNotice{.reason = reason});
    // The client hangs up by itself on the notice. Drop then reports the closed connection, which
    // must not undo what the notice led to.
    EXPECT_FALSE(server.IsOpen());
    server.Drop();
  }

  // Only the data cache is left of the run.
  void Restart() {
    // The silent reason and the drop end the old connection before the state is reset.
    GameNet::Instance->DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
    server.Drop();
    ReStart();
    // Emptied so that a reconnection cannot lean on a list left in memory.
    GLOBAL_CONFIG.server_info = {};
    Rebuild();
    login().StartLogin();
  }

  Channel channel;
};

TEST_F(LoginConnectionTest, FourFailuresAreCountedAloudAndTheFifthAttemptLogsIn) {
  ChooseServer();
  login().EnterServer({.id = 8, .ip = "other", .port = 1});  // Ignored: an attempt is running.
  server.Refuse();
  // Still inside the pause, so there is one attempt. The next 0.2 seconds pass the one-second mark
  // and bring the second.
  ui.RunFor(0.9);
  EXPECT_THAT(server.Attempts(), ElementsAre(FieldsAre("game", 7000, 5000)));
  ui.RunFor(0.2);
  // Together with the refusal above this makes four, so a fifth attempt is open and the counter on
  // screen reads 4.
  RefuseAttempts(3);
  EXPECT_EQ(server.Attempts().size(), 5);
  EXPECT_THAT(server.Attempts().back(), FieldsAre("game", 7000, 3000));
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Login", "ReconnectGameServer") + "4"));

  server.Accept();
  const CSLoginReq request = server.Take<CSLoginReq>().at(0);
  EXPECT_THAT(std::tie(request.account, request.server_span_id, request.server_id), FieldsAre("ann", 7, 7));
  EXPECT_THAT(
      std::tie(request.password, request.sign, request.identity),
      FieldsAre(Md5Hex(Settings::GetString(Settings::LOGIN_PASSWORD)),
                Settings::GetString(Settings::LOGIN_SIGN), Settings::GetString(Settings::LOGIN_IDENTITY)));
  // The key is the operator id, an underscore and the account, followed by last_login_server; the
  // value is the server id as text.
  EXPECT_EQ(ui.platform.GetShareValueByKey("dev_annlast_login_server"), "7");
}

TEST_F(LoginConnectionTest, TheFifthFailureOffersToStartOverOrToLeave) {
  ChooseServer();
  RefuseAttempts(5);
  EXPECT_EQ(server.Attempts().size(), 5);
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Login", "ConnectGameServerFailTip")));
  TapDialog();
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("RemakeViews", "OpenAccountView", "OpenLoginView"));
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_PLAT_LOGIN);

  // Starting over has reset the count: five more attempts are made, ten in all, before the dialog
  // returns.
  ChooseServer();
  RefuseAttempts(5);
  EXPECT_EQ(server.Attempts().size(), 10);
  TapDialog("btn_cancel");
  EXPECT_EQ(HostAdapter::Instance->getRequest(), HostAdapter::Request::END_GAME);
}

TEST_F(LoginConnectionTest, GoingBackToTheAccountStepEndsTheRetries) {
  ChooseServer();
  server.Refuse();
  login().AgentLoginViewOpen(false);
  // A retry would have been due after about one second.
  ui.RunFor(2);
  EXPECT_EQ(server.Attempts().size(), 1);
}

TEST_F(LoginConnectionTest, AServerWithoutAUsableAddressIsNeverCalled) {
  login().EnterServer({.id = 8, .ip = "", .port = 80});
  // 65536 is one above the highest port. Both calls must log an error and leave the chosen server
  // id at 1.
  login().EnterServer({.id = 8, .ip = "game", .port = 65536});
  EXPECT_THAT(server.Attempts(), IsEmpty());
  EXPECT_EQ(ui.log.Errors().size(), 2);
  EXPECT_EQ(user().plat_server_id, 1);
}

TEST_F(LoginConnectionTest, ALostConnectionIsRestoredInPlaceWithTheSameRole) {
  struct World : ScenePort, CombatPort {
    void StopMainRoleMove() override { is_moving = false; }
    int GetGuajiType() const override { return 2; }
    bool is_moving = true;
  } world;
  const ScenePort::Binding scene(world);
  const CombatPort::Binding combat(world);
  EnterWorld();
  // This reason is handled as a lost connection: the dialog offers to reconnect, and no restart is
  // involved.
  Kick(CloseType::CT_GMKICKOUT);
  EXPECT_FALSE(world.is_moving);
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Common", "Disconnect")));

  TapDialog();
  // A second press during the attempt must not start another: the count of 2 is the first login
  // plus one reconnection.
  TapDialog();
  EXPECT_EQ(server.Attempts().size(), 2);
  EXPECT_EQ(LoginCache::Get(LoginCache::GUA_JI_TYPE), "2");
  server.Accept();
  PushRoles({"Old", "New"});
  // The role played before is entered again without a choice by the player. The reconnection flag
  // ends here, but the dialog stays until the role's record arrives.
  EXPECT_EQ(server.Take<CSLoginRoleReq>().at(0).role_id, 101);
  EXPECT_FALSE(login().GetIsReConnectIng());
  EXPECT_TRUE(IsDialogOpen());
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_FALSE(IsDialogOpen());
}

TEST_F(LoginConnectionTest, APressOnceTheReconnectionHasLoggedInLeavesNothingPending) {
  EnterWorld();
  server.Drop();
  TapDialog();
  server.Accept();
  PushRoles({"Old", "New"});
  // The login is already through, so this press must not mark a new reconnection. A mark left
  // behind would affect the next loss, which has to show its dialog and wait, with the attempts
  // still at 2.
  TapDialog();  // The dialog waits for the role's record.
  EXPECT_FALSE(login().GetIsReConnectIng());
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);

  server.Drop();
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Common", "Disconnect")));
  EXPECT_EQ(server.Attempts().size(), 2);
}

TEST_F(LoginConnectionTest, ARemovalOrALoginElsewhereEndsAPendingReconnection) {
  const std::pair<CloseType, std::string> cases[] = {
      {CloseType::CT_OTHERLOGIN, Language::Text("Login", "MultiLogin")},
      {CloseType::CT_ACTORDEL, Language::Text("Common", "Disconnect2")}};
  int restarts = 0;
  for (const auto& [reason, text] : cases) {
    EnterWorld();
    server.Drop();
    TapDialog();
    // Attempts add up over both cases, so each pass compares with its own count, taken once the
    // reconnection is under way.
    const size_t attempts = server.Attempts().size();
    server.Accept();
    Kick(reason);
    EXPECT_EQ(server.Attempts().size(), attempts) << text;
    EXPECT_FALSE(login().GetIsReConnectIng()) << text;
    EXPECT_THAT(VisibleTexts(), Contains(text));
    TapDialog();
    EXPECT_EQ(channel.restarts, ++restarts);
  }
}

TEST_F(LoginConnectionTest, TheRemovalsCountdownEndsWithItsDialog) {
  EnterWorld();
  Kick(CloseType::CT_ACTORDEL);
  // A second disconnect event replaces the removal's dialog. Its five-second countdown must stop
  // with it, or the six seconds below would cause a restart.
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_DISCONNECTED,
                          std::string(GameNet::DISCONNECT_REASON_NORMAL));
  ui.RunFor(6);
  EXPECT_EQ(channel.restarts, 0);
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Login", "AutoReStart")));
}

TEST_F(LoginConnectionTest, AReconnectionHasItsOwnFiveAttempts) {
  ChooseServer();
  RefuseAttempts(4);
  server.Accept();
  PushRoles({"Old"});
  login().TryEnterGameServer(user().GetRoleList().at(0));
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  server.Drop();
  TapDialog();

  // The first login needed five attempts. With a count carried over, the first refusal here would
  // already show the failure dialog; instead four are refused and the fifth is open, ten in all.
  RefuseAttempts(4);
  EXPECT_EQ(server.Attempts().size(), 10);
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Login", "ReconnectGameServer") + "4"));
  EXPECT_FALSE(ShowsText(Language::Text("Login", "ConnectGameServerFailTip")));
  server.Accept();
  PushRoles({"Old"});
  // The request of the first login was not taken, so the reconnection's is the last one.
  EXPECT_EQ(server.Take<CSLoginRoleReq>().back().role_id, 100);
}

TEST_F(LoginConnectionTest, AReconnectionWithoutARoleToEnterLetsThePlayerChoose) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {{{"Old"}, "OpenRoleSelect"},
                                                                    {{}, "OpenRoleCreate"}};
  EnterWorld();
  // The player was in role 101. A list with only role 100 leads to the selection, and an empty
  // list to the creation of a role. The second pass starts from the connection the first one left.
  for (const auto& [roles, window] : cases) {
    server.Drop();
    TapDialog();
    server.Accept();
    PushRoles(roles);
    EXPECT_THAT(TakeScreenCalls(), ElementsAre(window));
    EXPECT_FALSE(IsDialogOpen());
    EXPECT_FALSE(login().GetIsReConnectIng());
  }
}

TEST_F(LoginConnectionTest, ARefusedReconnectionEndsAtTheAccountStep) {
  EnterWorld();
  server.Drop();
  TapDialog();
  server.Accept();
  server.Push(SCLoginFailAck{.error_code = TAG_LOGIN_OP_ERROR::SESSION_SERVER_ERROR});
  EXPECT_FALSE(server.IsOpen());
  // The drop after a refusal must not be taken for a lost connection, which would bring up the
  // disconnect dialog again.
  server.Drop();
  EXPECT_FALSE(login().GetIsReConnectIng());
  EXPECT_FALSE(IsDialogOpen());
  EXPECT_TRUE(login().AgentLoginViewIsOpen());
  EXPECT_EQ(server.Attempts().size(), 2);
}

TEST_F(LoginConnectionTest, AServerThatKeepsHangingUpIsGivenUpOn) {
  EnterWorld();
  server.Drop();
  TapDialog();
  // A connection that is accepted and then dropped before the roles arrive uses up an attempt. The
  // loop runs no clock, so after each hang-up the next attempt must already be under way, until
  // the fifth ends the reconnection.
  for (int drops = 0; drops < 5; ++drops) {
    ASSERT_TRUE(GameNet::Instance->IsGameServerInAsyncConnect());
    server.Accept();
    EXPECT_EQ(server.Take<CSLoginReq>().at(0).server_id, SERVER_ID);
    server.Drop();
  }
  EXPECT_FALSE(GameNet::Instance->IsGameServerInAsyncConnect());
  EXPECT_FALSE(login().GetIsReConnectIng());
  TapDialog();  // The failure dialog; the disconnect dialog must not be left behind it.
  EXPECT_FALSE(IsDialogOpen());
}

TEST_F(LoginConnectionTest, ARemovalRestartsByItselfAfterACountdown) {
  EnterWorld();
  Kick(CloseType::CT_ACTORDEL);
  const std::string button = Language::Text("Login", "ReLogin");
  EXPECT_THAT(VisibleTexts(), IsSupersetOf({Language::Text("Common", "Disconnect2"), button + "(5)"}));
  // Half a second is left, and the button shows it rounded up as 1. The next second passes the
  // end, and the restart comes without a press.
  ui.RunFor(4.5);
  EXPECT_THAT(VisibleTexts(), Contains(button + "(1)"));
  EXPECT_EQ(channel.restarts, 0);
  ui.RunFor(1);
  EXPECT_EQ(channel.restarts, 1);
}

TEST_F(LoginConnectionTest, ALoginElsewhereWaitsForTheButton) {
  EnterWorld();
  Kick(CloseType::CT_OTHERLOGIN);
  // Longer than the removal's five-second countdown, which this reason must not have. The tap in
  // the corner shows that touching outside the button does not close the dialog either.
  ui.RunFor(6);
  test::Tap(Vec2{1, 1});
  EXPECT_THAT(VisibleTexts(), Contains(Language::Text("Login", "MultiLogin")));
  EXPECT_EQ(channel.restarts, 0);
  TapDialog();
  EXPECT_EQ(channel.restarts, 1);
  EXPECT_FALSE(login().GetIsReConnectIng());
}

TEST_F(LoginConnectionTest, AReselectionReconnectsAfterTheRestartAndOffersTheRoles) {
  EnterWorld();
  // Marked before the restart, since the cache is all that outlives it. The role list then opens
  // the selection instead of entering role 101, and the mark is used up.
  LoginCache::MarkRoleReselection(user());
  Restart();
  EXPECT_EQ(channel.inits, 1);
  EXPECT_THAT(server.Attempts().back(), FieldsAre("game", 7000, 5000));
  server.Accept();
  EXPECT_EQ(server.Take<CSLoginReq>().at(0).account, "ann");
  PushRoles({"Old", "New"});
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenLoginView", "Reconnect", "OpenRoleSelect"));
  EXPECT_THAT(server.Take<CSLoginRoleReq>(), IsEmpty());
  EXPECT_FALSE(login().GetIsReConnectIng());
  EXPECT_FALSE(LoginCache::IsMarked(LoginCache::IS_RESELECTROLE));
}

TEST_F(LoginConnectionTest, ACrossServerRecordTakesTheServersPlace) {
  EnterWorld();
  LoginCache::MarkReconnection(user());
  // Fields are separated by ##. The first four replace the span id, account, address and port:
  // 900, guest, cross and 9001. The request's server_id stays 7, the player's own server.
  LoginCache::Set(LoginCache::CROSS_SERVER_INFO, "900##guest##cross##9001##0##0");
  Restart();
  EXPECT_TRUE(IS_ON_CROSSSERVER);
  EXPECT_THAT(server.Attempts().back(), FieldsAre("cross", 9001, 5000));
  server.Accept();
  const CSLoginReq request = server.Take<CSLoginReq>().at(0);
  EXPECT_THAT(std::tie(request.account, request.server_span_id, request.server_id),
              FieldsAre("guest", 900, 7));
}

TEST_F(LoginConnectionTest, ACrossServerRecordWithoutAnAccountKeepsTheAccountsOwn) {
  EnterWorld();
  LoginCache::MarkReconnection(user());
  // The four # signs in a row are two separators around an empty account, so ann is used. The
  // record may also end after the port.
  LoginCache::Set(LoginCache::CROSS_SERVER_INFO, "900####cross##9001");
  Restart();
  EXPECT_THAT(server.Attempts().back(), FieldsAre("cross", 9001, 5000));
  server.Accept();
  const CSLoginReq request = server.Take<CSLoginReq>().at(0);
  EXPECT_THAT(std::tie(request.account, request.server_span_id), FieldsAre("ann", 900));
  EXPECT_TRUE(ui.log.Contains("the cross server record names no account"));
}

TEST_F(LoginConnectionTest, AReconnectionWithNowhereToGoFallsBackOnTheAccountStep) {
  EnterWorld();
  // Each pass spoils one entry: a server id that leads to no server, or a cross server record that
  // ends before its address.
  for (const auto& [key, value] :
       {std::pair(LoginCache::PRVE_SRVER_ID, "8"), {LoginCache::CROSS_SERVER_INFO, "900##cut short"}}) {
    LoginCache::MarkReconnection(user());
    // Set after the mark, so that the spoiled entry is the one the restart finds.
    LoginCache::Set(key, value);
    Restart();
    // The one attempt is EnterWorld's; neither restart may add another.
    EXPECT_EQ(server.Attempts().size(), 1);
    EXPECT_TRUE(login().AgentLoginViewIsOpen());
    EXPECT_FALSE(login().GetIsReConnectIng());
  }
}

}  // namespace
}  // namespace ostrel
