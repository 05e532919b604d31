/*
 * Checks the account side of login: verifying an account over HTTP, asking whether the player may
 * enter a server, and the progress reports sent from phones. The tests call the login controller
 * and compare the user record, the cache, the screen calls and the addresses requested. A reply
 * can be set before or after its request, but reaches the controller in DeliverReplies.
 * TakeScreenCalls empties its list, so each check sees the calls made since the one before.
 */
#include "client/Globals.h"
#include "client/config/Language.h"
#include "client/game/login/ClentLogManager.h"
#include "client/game/login/LoginCache.h"
#include "client/ports/MainuiPort.h"
#include "engine/base/Digest.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using LoginAccountTest = test::LoginRig;

// The login time does not fit in 32 bits, so a narrowing on the way to the user record or the
// cache would show. Server 9 differs from the rig's SERVER_ID, 7, which tells a replied list from
// the one already held.
constexpr const char* FULL_REPLY = R"({
  "state": {"code": 1}, "account": "op_ann", "isInside": "1", "superMember": 8000, "chargeConfig": "6,30",
  "data": {"token": {"account_type": 1, "fcm_flag": 2, "login_time": 5000000000, "login_sign": "s3ssion"}},
  "server_info": {"server_list": [{"id": 9, "ip": "nine", "port": 9000}]}})";

// The name is signed as typed, not as escaped for the address: a&n goes into the hash while the
// address carries a%26n.
std::string SignOf(const std::string& name) {
  return Md5Hex(name + Settings::GetString(Settings::LOGIN_VERIFY_KEY));
}

TEST_F(LoginAccountTest, AFreshStartOpensTheAccountStepOverThePreparedMainScreen) {
  // Reports itself loaded after its first build. Two calls of StartLogin must therefore leave
  // builds at 1.
  struct MainScreen : MainuiPort {
    bool IsViewLoaded() const override { return builds > 0; }
    void ReloadView() override { ++builds; }
    int builds = 0;
  } main_screen;
  const MainuiPort::Binding binding(main_screen);
  // Neither a mark without an account nor a record without the mark makes a reconnection.
  LoginCache::Set(LoginCache::IS_RECONNECT_ING, "true");
  login().StartLogin();
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenLoginView", "OpenAccountView"));
  EXPECT_EQ(PerloadCtrl::Instance->GetPercent(), 0);

  LoginCache::Set(LoginCache::IS_RECONNECT_ING, "false");
  // A cross server record without the reconnection mark is stale: the start must erase it and
  // leave IS_ON_CROSSSERVER false.
  LoginCache::Set(LoginCache::CROSS_SERVER_INFO, "9##x");
  login().StartLogin();
  EXPECT_FALSE(IS_ON_CROSSSERVER);
  EXPECT_EQ(LoginCache::Get(LoginCache::CROSS_SERVER_INFO), "");
  EXPECT_EQ(main_screen.builds, 1);
}

TEST_F(LoginAccountTest, ATypedAccountNeedsNoOperator) {
  // Without a token there is nothing to verify, so the account counts as verified at once and no
  // request goes out.
  login().LoginPlatSucc("ann");
  EXPECT_TRUE(user().plat_is_verify);
  EXPECT_EQ(login().GetLoginState(), LOGIN_STATE_SERVER_LIST);
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OnLoginPlatSucc"));
  EXPECT_THAT(ui.http->History(), IsEmpty());
}

TEST_F(LoginAccountTest, AVerifiedAccountSurvivesARestartAndItsSecretsStayHidden) {
  login().LoginPlatSucc("a&n", "t0k en", "appid=1&x=%");
  // Comes while the first verification is still waiting and must be ignored, so one address is
  // expected below. In that address the name and token are escaped, while the third argument is
  // passed on as it stands, even its bare %.
  login().LoginPlatSucc("second", "token");
  EXPECT_THAT(ui.http->Urls(),
              ElementsAre("http://op/verify?spid=dev&userid=a%26n&token=t0k%20en&appid=1&x=%&audit=0&sign=" +
                          SignOf("a&n")));
  EXPECT_FALSE(user().plat_is_verify);
  ui.http->Reply("/verify", FULL_REPLY);
  DeliverReplies();
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OnLoginPlatSucc"));
  EXPECT_NE(ServerList::Load().GetServerData(9), nullptr);

  // Joins ten fields into one text, so the record can be compared whole before and after the
  // rebuild.
  const auto account = [this] {
    const UserVo& u = user();
    return JoinWithTabs(u.plat_is_verify, u.plat_name, u.re_plat_name, u.plat_account_type, u.plat_fcm,
                        u.plat_login_time, u.plat_session_key, u.test_accounts_flag, u.is_show_member_num,
                        u.chargeConfig);
  };
  // The reply's account becomes plat_name, while re_plat_name keeps the name that was typed, a&n.
  const std::string expected = "true\top_ann\ta&n\t1\t2\t5000000000\ts3ssion\t1\t8000\t6,30";
  EXPECT_EQ(account(), expected);
  Rebuild();
  // The controller is new here, so these values can come only from what the first one stored.
  login().Reconnect();
  EXPECT_EQ(account(), expected);

  EXPECT_THAT(LoginCache::Get(LoginCache::PRVE_PLAT_SESSION_KEY), Not(testing::HasSubstr("s3ssion")));
  EXPECT_FALSE(ui.log.Contains("t0k"));
  EXPECT_FALSE(ui.log.Contains("s3ssion"));
}

TEST_F(LoginAccountTest, EmptyRepliesAreRetriedAtAlternateAddressesFourTimesInAll) {
  // Four failures use up the first login. The other three are left for the second, whose fourth
  // and last attempt gets the reply.
  ui.http->Fail("/verify", 4 + 3);
  login().LoginPlatSucc("ann", "token");
  DeliverReplies();
  const auto first = StartsWith("http://op/verify?");
  const auto second = StartsWith("http://op/verify2?");
  EXPECT_THAT(ui.http->Urls(), ElementsAre(first, second, first, second));
  EXPECT_THAT(TakeScreenCalls(), IsEmpty());

  ui.http->Reply("/verify", R"({"state": {"code": 1}, "data": {"token": {}}})");
  login().LoginPlatSucc("ann", "token");
  DeliverReplies();
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OnLoginPlatSucc"));
  // That reply named no account and had no list.
  EXPECT_EQ(user().plat_name, "ann");
  EXPECT_NE(ServerList::Load().GetServerData(SERVER_ID), nullptr);
}

TEST_F(LoginAccountTest, ARefusalIsFinalKeepsTheAccountAndTakesOnlyAListThatItCarries) {
  const Json good = Json::Parse(FULL_REPLY).value();
  const Json refused = Json(good).Set("state", Json::Object({{"code", 2}, {"msg", "banned"}}));
  const Json own_list = GLOBAL_CONFIG.server_info;
  const Json replied_list = good["server_info"];
  // Each row pairs a reply with the server list expected after it. A missing state or data still
  // refuses the account but lets a filled list through. An empty server_info or an empty
  // server_list leaves the held list alone.
  const struct {
    std::string reply;
    Json list_after;
  } cases[] = {
      {"{broken", own_list},
      {Json(good).Erase("state").Dump(), replied_list},
      {Json(good).Erase("data").Dump(), replied_list},
      {refused.Dump(), replied_list},
      {Json(refused).Erase("server_info").Dump(), own_list},
      {Json(refused).Set("server_info", Json::Object()).Dump(), own_list},
      {Json(refused).Set("server_info", Json::Object({{"server_list", Json::Array({})}})).Dump(), own_list},
  };
  for (const auto& [reply, list_after] : cases) {
    // A row may have replaced the list, so each pass starts again from the player's own.
    GLOBAL_CONFIG.server_info = own_list;
    ui.http->Reply("/verify", reply);
    login().LoginPlatSucc("ann", "token");
    DeliverReplies();
    EXPECT_FALSE(user().plat_is_verify) << reply;
    EXPECT_EQ(user().plat_name, "ann");
    EXPECT_EQ(GLOBAL_CONFIG.server_info, list_after) << reply;
  }
  // One request for each of the seven rows: broken or refusing replies are not retried, unlike
  // empty ones.
  EXPECT_EQ(ui.http->History().size(), std::size(cases));
  EXPECT_THAT(TakeScreenCalls(), IsEmpty());
  EXPECT_THAT(test::VisibleTexts(), Contains("banned"));
}

TEST_F(LoginAccountTest, GoingBackToTheAccountStepDropsTheVerificationUnderWay) {
  login().LoginPlatSucc("ann", "token");
  // The request is already out. Its late reply must neither verify ann nor move the screen on, and
  // must not block bob's login afterwards.
  login().AgentLoginViewOpen(false);
  ui.http->Reply("/verify", FULL_REPLY);
  DeliverReplies();
  EXPECT_FALSE(user().plat_is_verify);
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OpenAccountView"));

  ui.http->Reply("/verify", FULL_REPLY);
  login().LoginPlatSucc("bob", "token");
  DeliverReplies();
  EXPECT_TRUE(user().plat_is_verify);
  EXPECT_EQ(user().re_plat_name, "bob");
  EXPECT_THAT(TakeScreenCalls(), ElementsAre("OnLoginPlatSucc"));
}

TEST_F(LoginAccountTest, AnAccountThatIsNoNameKeepsTheAccountsOwn) {
  for (const char* account : {R"("")", "{}", "[1]", "true"}) {
    // Doubled braces are fmt's escape for single ones; only the braces after "account" take the
    // value.
    ui.http->Reply(
        "/verify",
        fmt::format(R"({{"state": {{"code": 1}}, "account": {}, "data": {{"token": {{}}}}}})", account));
    login().LoginPlatSucc("ann", "token");
    DeliverReplies();
    EXPECT_TRUE(user().plat_is_verify) << account;
    EXPECT_EQ(user().plat_name, "ann") << account;
    EXPECT_EQ(LoginCache::Get(LoginCache::PRVE_ACCOUNT_NAME), "ann") << account;
  }
  // Each of the four values is logged once, and none of them fails the verification.
  EXPECT_EQ(ui.log.Count("the reply's account is no name"), 4);
}

TEST_F(LoginAccountTest, OnlyAnAnsweredEntryCheckBelowOneStopsThePlayer) {
  login().LoginPlatSucc("a n");
  // The second value is what the callback receives; nullopt means that it is not called and a
  // dialog appears instead. A quoted "2" is read as a number and passes. An empty reply gives
  // false without a dialog, whereas 0 and text that is no number stop the player.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"1", true}, {"\"2\"", true}, {"", false}, {"0", std::nullopt}, {"<html>", std::nullopt}};
  for (const auto& [reply, expected] : cases) {
    // Fresh in each pass, so an earlier answer cannot hide a callback that was not made.
    std::optional<bool> answer;
    ui.http->Reply("/act", reply);
    login().LoginLockByPhp(SERVER_ID, [&answer](bool is_allowed) { answer = is_allowed; });
    DeliverReplies();
    EXPECT_EQ(answer, expected) << reply;
    ASSERT_EQ(IsDialogOpen(), !expected) << reply;
    if (expected) continue;
    EXPECT_THAT(test::VisibleTexts(), Contains(Language::Text("Common", "LockServer")));
    TapDialog();
    EXPECT_FALSE(IsDialogOpen());
  }
  EXPECT_EQ(ui.http->Urls().back(),
            "http://op/act?spid=dev&sign=" + SignOf("a n") + "&appid=0&serverid=7&username=a%20n");

  // With no address to ask, the callback must get true within the call itself, as no replies are
  // delivered after it.
  GLOBAL_CONFIG.param_list.Erase("act_url");
  testing::MockFunction<void(bool)> without_an_address;
  EXPECT_CALL(without_an_address, Call(true));
  login().LoginLockByPhp(SERVER_ID, without_an_address.AsStdFunction());
}

TEST_F(LoginAccountTest, AReplyThatOutlivesTheControllerIsDropped) {
  login().LoginPlatSucc("ann", "token");
  // Replaces the controller while its request is still open. The reply must not be applied to the
  // new one's account.
  Rebuild();
  ui.http->Reply("/verify", FULL_REPLY);
  DeliverReplies();
  EXPECT_FALSE(user().plat_is_verify);
}

TEST_F(LoginAccountTest, OnlyPhonesReportTheFunnel) {
  ChooseServer();
  main_role().name = "A&B";
  main_role().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 12);
  ClentLogManager::Log(ClientLog::StartCreateRole);
  // The second report is made with the flag off and must add no request, so the single address
  // below belongs to the first. Its user name joins the operator id and the account as dev_ann,
  // and A&B is escaped.
  IS_IOS_OR_ANDROID = false;
  ClentLogManager::Log(ClientLog::SendCreateRole);
  EXPECT_THAT(ui.http->Urls(), ElementsAre(Settings::OperatorUrl() +
                                           "/loginstatus.php?serverindex=7&alias_server_id=7&username=dev_ann"
                                           "&actorname=A%26B&level=12&spid=dev&status=17"));
}

}  // namespace
}  // namespace ostrel
