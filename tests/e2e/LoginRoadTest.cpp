// The login controller of the whole client, driven by its own calls, against the real server.

#include <gmock/gmock.h>

#include <set>

#include "client/config/Language.h"
#include "client/game/login/LoginController.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"
#include "engine/base/Digest.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using test::RequestsSeen;
using test::VisibleTexts;
using testing::Contains;
using testing::IsEmpty;

// Walks the client's login by calling the login controller directly and checks what the player,
// the server and the log each see. Launch must come first, because it creates the client that
// every wait runs. A test then logs an account in, by LoginPlatSucc on a desktop or through the
// channel SDK on Android, enters a server, and creates or picks a role until the main role has an
// id. Between the steps Control, Configure and InjectFault change how the server behaves. Results
// are read from the client's singletons, its log and the requests the server recorded.
class LoginRoadTest : public testing::Test {
 protected:
  explicit LoginRoadTest(std::vector<std::string> server_args = {}) : server(std::move(server_args)) {}

  static LoginController& login() { return *LoginController::Instance; }
  static UserVo& user() { return *UserVo::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }
  static Alert* dialog() { return login().GetDialogs().GetOpenAlert(); }

  void Launch(Platform platform) {
    client.emplace(test::TestOptions{
        .platform = platform, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(client->StartGame());
  }

  // Each step rests on the one before, so the first that fails ends the test.
  static void Require(bool holds) {
    // An exception, unlike ASSERT, also leaves the calling test when it is raised inside a helper,
    // and GoogleTest reports it as a failure. Later lines may therefore use a dialog or a role
    // without checking for it.
    if (!holds) throw std::runtime_error("the login road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }
  // The wait is for any alert and the text is compared once afterwards, so a wrong text fails the
  // test but still leaves a dialog to click.
  void AwaitDialog(const std::string& text) {
    Await([] { return dialog() != nullptr; });
    EXPECT_THAT(VisibleTexts(), Contains(text));
  }
  // The count is a total: 2 is the first start plus one restart, so this helper serves only the
  // first restart in a test.
  void AwaitRestart() {
    Await([this] { return client->GetRunCount() == 2 && client->IsGameStarted(); });
  }
  // The size must match exactly. A count of 0 is also met by a list that has not arrived yet, so
  // it proves a deletion only after a larger count was seen.
  void AwaitRoles(size_t count) {
    Await([count] { return user().GetRoleList().size() == count; });
  }

  void Configure(std::string_view patch) { server.Control("operator_config", Json::Parse(patch).value()); }
  // The account must be the one the login ends up with: the name given to LoginPlatSucc on a
  // desktop, or "player" for the Android channel unless the operator's configuration maps it to
  // another.
  void AddRole(const char* account, const char* name) {
    server.Control("game/add_role", Json::Object({{"account", account}, {"name", name}}));
  }

  static void EnterDefaultServer() { login().EnterServer(*ServerList::Load().GetLastLoginServer()); }

  // The flag stays set after a successful login, so this waits for a real answer only while the
  // account is still unverified.
  void LogInThroughChannel() {
    SdkManager::Instance->Login();
    Await([] { return user().plat_is_verify; });
  }

  // From a verified account with one role into the world.
  void EnterWorld() {
    // The order matters: the role list comes only after the server is entered, and front() needs
    // it filled. An account with two roles would get stuck at AwaitRoles(1).
    EnterDefaultServer();
    AwaitRoles(1);
    login().TryEnterGameServer(user().GetRoleList().front());
    Await([] { return main_role().RoleId() != 0; });
  }

  // The callback fills `reply` while Await runs the client. The optional keeps an empty body apart
  // from an answer that has not come.
  std::string Fetch(const std::string& url) {
    std::optional<std::string> reply;
    HttpClient::Instance->Request(url, "",
                                  [&reply](auto&, auto&, const std::string& body, auto) { reply = body; });
    Await([&reply] { return reply.has_value(); });
    return *reply;
  }

  // Declared before the client so that it exists when Launch asks for its address and is destroyed
  // only after the client is gone.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(LoginRoadTest, ADesktopPlayerTypesAnAccountCreatesARoleAndEnters) {
  AddRole("bob", "Taken");
  Launch(Platform::WINDOWS);
  login().LoginPlatSucc("ann");
  EnterDefaultServer();
  Await([] { return GameNet::Instance->IsGameServerConnected(); });
  // The name belongs to bob's role. The refusal must leave the connection usable, since the next
  // creation is sent without a new login.
  login().SendCreateRole("Taken", 1, 0);
  Await([] { return std::ranges::count(VisibleTexts(), Language::Text("Common", "RoleNameExist")) == 1; });

  login().SendCreateRole("Hero", 3, 1);
  Await([] { return main_role().RoleId() != 0; });
  EXPECT_EQ(main_role().RoleId(), user().GetNowRole());
  EXPECT_EQ(main_role().attr.Get(OBJ_ATTR::ACTOR_PROF), 3);
  EXPECT_NE(main_role().scene_name, "");
  // The role stands in its scene under its name.
  Await([] { return Scene::Instance->GetSceneId() == main_role().scene_id && !Scene::Instance->IsSceneLoading(); });
  const MainRole* in_scene = Scene::Instance->GetMainRole();
  EXPECT_EQ(Scene::Instance->GetObjectByObjId(main_role().obj_id), in_scene);
  EXPECT_EQ(in_scene->GetVo().name, "Hero");
  EXPECT_TRUE(in_scene->GetModel().IsVisible());
  // The heartbeat follows the repeated entry request.
  Await([this] { return !RequestsSeen<CSHeartBeatReq>(server).empty(); });
  // Counted only after the heartbeat, when both entry requests have already been recorded.
  EXPECT_EQ(RequestsSeen<CSLoginRoleReq>(server).size(), 2);
  EXPECT_THAT(client->binder.calls, IsEmpty());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(LoginRoadTest, APhonePlayerIsVerifiedCheckedCreatesARoleAndIsReported) {
  Configure(R"({"accounts": {"player": {"account": "op_7"}}, "server_info": {"server_list": [
                {"id": 7, "key_id": 7, "name": "Old", "ip": "127.0.0.1", "is_new": 0}]}})");
  // The empty answer to /verify sends the client on to /verify2, which verifies the account. A
  // broken answer, in the next test, is final instead.
  server.InjectFault("/verify", "empty");
  Launch(Platform::ANDROID);
  LogInThroughChannel();
  EXPECT_EQ(server.Requests("/verify2").size(), 1);

  ASSERT_TRUE(ServerList::Load().GetLastLoginServer()->NeedsEntryCheck());
  bool is_allowed = false;
  // The callback sets the flag only with the operator's answer, so a refusal would leave the wait
  // below unfulfilled and stop the test.
  login().LoginLockByPhp(7, [&is_allowed](bool answer) { is_allowed = answer; });
  Await([&is_allowed] { return is_allowed; });
  EnterDefaultServer();
  Await([] { return GameNet::Instance->IsGameServerConnected(); });
  login().SendCreateRole("Hero", 2, 0);
  Await([] { return main_role().RoleId() != 0; });

  // Server 7 comes from the configured list, and "op_7" shows that the operator's account name
  // replaces the channel's "player".
  EXPECT_EQ(RequestsSeen<CSLoginReq>(server).at(0).server_id, 7);
  EXPECT_EQ(RequestsSeen<CSLoginReq>(server).at(0).account, "op_7");
  EXPECT_EQ(Json::Parse(client->binder.calls.back().first).value()["rolename"].AsString(), "Hero");
  // The role list twice, creation begun and done, the choice, and the first entry.
  Await([this] { return server.Requests("/loginstatus.php").size() == 6; });
  // A multiset ignores the order of the reports but still counts the repeated "16", which a set
  // would swallow.
  std::multiset<std::string> steps;
  for (const Json& report : server.Requests("/loginstatus.php"))
    steps.insert(report["query"]["status"].AsString());
  EXPECT_EQ(steps, (std::multiset<std::string>{"16", "16", "17", "19", "21", "5"}));

  const std::string token =
      Json::Parse(client->binder.events.at("call_sdk_login").param).value()["token"].AsString();
  // Searching the log for an empty token would say nothing about a leak.
  ASSERT_FALSE(token.empty());
  for (const std::string& secret :
       {token, user().plat_session_key, Settings::GetString(Settings::LOGIN_VERIFY_KEY),
        Settings::GetString(Settings::LOGIN_SIGN), Settings::GetString(Settings::LOGIN_IDENTITY),
        Md5Hex(Settings::GetString(Settings::LOGIN_PASSWORD))}) {
    EXPECT_FALSE(client->log.Contains(secret)) << secret;
  }
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(LoginRoadTest, TheOperatorMayRefuseTheAccountOrTheEntry) {
  Configure(R"({"accounts": {"player": {"state": {"code": 0, "msg": "banned"}}}, "locked_servers": [1]})");
  Launch(Platform::ANDROID);
  SdkManager::Instance->Login();
  Await([] { return std::ranges::count(VisibleTexts(), "banned") == 1; });
  EXPECT_FALSE(user().plat_is_verify);

  // A reply that is not JSON is a refusal too, and is not tried again.
  Configure(R"({"accounts": null})");
  server.InjectFault("/verify", "broken_json");
  SdkManager::Instance->Login();
  Await([this] { return client->log.Count("the reply cannot be read") == 2; });
  EXPECT_FALSE(user().plat_is_verify);
  EXPECT_THAT(server.Requests("/verify2"), IsEmpty());

  // The broken answer was used up by the login before, and the account's ban is lifted, so this
  // login goes through.
  LogInThroughChannel();
  // Server 1 is still locked: the second Configure removed only the accounts. A refusal must open
  // the dialog and never run the callback.
  login().LoginLockByPhp(1, [](bool) { ADD_FAILURE() << "a refused entry went on"; });
  AwaitDialog(Language::Text("Common", "LockServer"));
}

TEST_F(LoginRoadTest, TheOperatorChecksEverySignature) {
  struct Case {
    std::string query;
    std::string sign;
    const char* good_reply;
  };
  Launch(Platform::WINDOWS);
  const Signer signer = Signer::Operator();
  // The signed text is the decoded value, "a b" and not "a%20b". The event joins its fields in
  // query order, 1 + dev + a b + 2 + 3 + 4 giving "1deva b234", and signs them with a key of its
  // own.
  const Case cases[] = {
      {"/verify?spid=dev&userid=a%20b&token=t", signer.Sign("a b"), "login_sign"},
      {"/entry_check?spid=dev&username=a%20b&serverid=1", signer.Sign("a b"), "1"},
      {"/notice?spid=dev", signer.Sign("dev"), "gametitle"},
      {"/event?type=1&spid=dev&user_id=a%20b&role_id=2&server_id=3&time=4",
       Signer(Settings::EVENT_REPORT_KEY).Sign("1deva b234"), "ok"},
  };
  for (const auto& [query, sign, good_reply] : cases) {
    EXPECT_THAT(Fetch(server.Url(query + "&sign=" + sign)), testing::HasSubstr(good_reply));
    // This signature is well formed but made for another text, so the good reply must not appear.
    EXPECT_THAT(Fetch(server.Url(query + "&sign=" + signer.Sign("x"))), Not(testing::HasSubstr(good_reply)));
  }
  EXPECT_EQ(Fetch(server.Url("/gm?issue_subject=help")), R"({"ret":0})");
}

TEST_F(LoginRoadTest, AnUnreachableServerIsTriedFiveTimesAndThePlayerStartsOver) {
  AddRole("ann", "Hero");
  server.Control("game/listen", Json::Object({{"enabled", false}}));
  Launch(Platform::WINDOWS);
  login().LoginPlatSucc("ann");
  EnterDefaultServer();
  Require(client->RunUntil([] { return dialog() != nullptr; }, test::FRAME));
  // The dialog comes only after the fifth failure, so the count is final here.
  EXPECT_EQ(client->log.Count("Async Connect to game server Ret: status false"), 5);

  server.Control("game/listen", Json::Object({{"enabled", true}}));
  dialog()->OnClickOK();
  // Checked without a wait: the click itself takes the player back to the account step, and the
  // login has to be given again.
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_PLAT_LOGIN);
  login().LoginPlatSucc("ann");
  EnterWorld();
}

TEST_F(LoginRoadTest, ADroppedConnectionIsRestoredEvenWhenTheServerHangsUpOnce) {
  AddRole("ann", "Hero");
  Launch(Platform::WINDOWS);
  login().LoginPlatSucc("ann");
  EnterWorld();
  server.Control("game/drop");
  AwaitDialog(Language::Text("Common", "Disconnect"));

  // Set before the click, so that the first attempt to reconnect is the one turned away.
  server.Control("game/refuse", Json::Object({{"times", 1}}));
  dialog()->OnClickOK();
  Await([] { return dialog() == nullptr; });
  EXPECT_EQ(server.Control("game/sessions").At(0)["role_id"].AsInt64(), main_role().RoleId());
  // Still the first run: the connection was restored in place, and the server's session holds the
  // same role.
  EXPECT_EQ(client->GetRunCount(), 1);
}

TEST_F(LoginRoadTest, ALoginElsewhereRestartsTheClientAtTheAccountStep) {
  AddRole("ann", "Hero");
  Launch(Platform::WINDOWS);
  login().LoginPlatSucc("ann");
  EnterWorld();
  server.Control("game/kick", Json::Object({{"reason", static_cast<int>(CloseType::CT_OTHERLOGIN)}}));
  AwaitDialog(Language::Text("Login", "MultiLogin"));
  dialog()->OnClickOK();
  AwaitRestart();

  // Logging in again by itself would throw the other device out in turn.
  EXPECT_FALSE(user().plat_is_verify);
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_PLAT_LOGIN);
  login().LoginPlatSucc("ann");
  EnterWorld();
}

TEST_F(LoginRoadTest, TheReturnToTheRolesRestartsAndLogsInAgainFromTheDataCache) {
  AddRole("player", "Hero");
  Launch(Platform::ANDROID);
  LogInThroughChannel();
  EnterWorld();
  const std::string session_key = user().plat_session_key;
  server.Control("game/return_login", Json::Object({{"op_type", 1}}));
  AwaitRestart();
  AwaitRoles(1);

  // Still one verification after two logins: the second took the session from the cache and did
  // not ask the operator again.
  EXPECT_EQ(server.Requests("/verify").size(), 1);
  EXPECT_EQ(user().plat_session_key, session_key);
  EXPECT_EQ(user().GetNowRole(), 0);
  EXPECT_FALSE(login().GetIsReConnectIng());
  // A deletion the server carries out shows that the connection made after the restart really
  // works.
  login().SendDelRoleReq(user().GetRoleList().front().role_id);
  AwaitRoles(0);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The server as a person starts it, without a settings file.
class KeylessServerTest : public LoginRoadTest {
 protected:
  // The arguments go through the base constructor because `server` is built there, before anything
  // in this class could change it.
  KeylessServerTest() : LoginRoadTest({"--settings", ""}) {}
};

TEST_F(KeylessServerTest, LetsAClientInWhateverItsKeys) {
  AddRole("player", "Hero");
  Launch(Platform::ANDROID);
  LogInThroughChannel();
  EnterWorld();
  // "any" is no signature at all, yet the notice is served, unlike in the signature test above.
  EXPECT_THAT(Fetch(server.Url("/notice?spid=dev&sign=any")), testing::HasSubstr("gametitle"));
}

}  // namespace
}  // namespace ostrel
