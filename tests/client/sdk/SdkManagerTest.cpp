/*
 * Drives SdkManager through login, logout, logging and payment on the full and the basic service.
 * The rig's binder records the calls made to the device and plays back the events a test prepares,
 * and ui.Step() lets those events arrive. The tests then read the recorded calls, the login URLs
 * and the restart request. PLATFORM, USE_SDK and SDK_CHANNEL are globals that change the outcome,
 * so a test sets them before the call they should affect.
 */
#include "client/sdk/SdkManager.h"

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/BuildFlags.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/ResPath.h"
#include "support/LoginRig.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SdkManagerTest : public test::LoginRig {
 protected:
  static SdkManager& sdk() { return *SdkManager::Instance; }

  // Rebuild comes after the assignment, so that what it sets up sees the new channel.
  void UseBasicChannel() {
    SDK_CHANNEL = SdkPlatform::BASIC_CHANNEL;
    Rebuild();
  }

  // The answer is stored before Login makes the call, and the step afterwards delivers it.
  void LogInWith(const std::string& event) {
    ui.binder.events["call_sdk_login"].param = event;
    sdk().Login();
    ui.Step();
  }

  void PlayARole() {
    ChooseServer();
    // The id is above 2147483647, so it shows up any place that squeezes it into 32 signed bits.
    main_role().SetAttr("role_id", int64_t{4'000'000'000});
    main_role().name = "Hero";
    main_role().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 30);
    main_role().attr.Set(OBJ_ATTR::ACTOR_GOLD, 500);
    main_role().attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
  }

  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const auto& call : ui.binder.calls) names.push_back(call.name);
    return names;
  }

  // Needs at least one recorded call whose argument is JSON; value() throws if it does not parse.
  Json LastArgument() const { return Json::Parse(ui.binder.calls.back().first).value(); }
  static bool IsRestarting() { return HostAdapter::Instance->getRequest() == HostAdapter::Request::RESTART; }
};

TEST_F(SdkManagerTest, TheFullServiceHasAnAppIdAndRestartsTheClientWhenItLogsOut) {
  LogInWith(R"({"userId": "ann", "token": "s3cret", "appId": "77"})");
  EXPECT_THAT(ui.http->Urls(), ElementsAre(HasSubstr("userid=ann&token=s3cret&appid=77&")));
  EXPECT_EQ(sdk().GetAppId(), 77);
  EXPECT_EQ(UserDefault::Instance->getStringForKey("last_account"), "ann");
  EXPECT_TRUE(sdk().UseSdkExit());
  // The token goes into the login URL but must never reach the log.
  EXPECT_FALSE(ui.log.Contains("s3cret"));

  sdk().Logout();
  EXPECT_FALSE(sdk().IsLoginSdk());
  // Logout ends the login at once without calling the device. The restart waits for the device's
  // own logout event, and ExitGame is logged with it.
  EXPECT_THAT(CallNames(), ElementsAre("call_sdk_login"));
  EXPECT_TRUE(ui.binder.RaiseEvent("event_sdk_logout_result", ""));
  EXPECT_TRUE(IsRestarting());
  EXPECT_EQ(LastArgument()["logId"].AsInt(), static_cast<int>(sdkLog::ExitGame));
}

TEST_F(SdkManagerTest, TheBasicServiceLogsOutOncePerLoginAndHearsOnlyOfTheEntry) {
  UseBasicChannel();
  LogInWith(R"({"userId": 5, "token": "t", "tokenTime": 99, "client": "a%20b"})");
  // The client value is passed on as it came: a%20b is not escaped a second time.
  EXPECT_THAT(ui.http->Urls(), ElementsAre(HasSubstr("userid=5&token=t&tokenTime=99&client=a%20b&")));
  sdk().Logout();
  sdk().Logout();
  sdk().Log(sdkLog::LevelUp);
  sdk().Log(sdkLog::EnterGame);
  ui.Step();
  // The second Logout finds nobody logged in and makes no call. Of the two log events just
  // EnterGame gets through; LevelUp is dropped.
  EXPECT_THAT(CallNames(), ElementsAre("call_sdk_login", "call_sdk_logout", "call_sdk_log"));
  EXPECT_FALSE(IsRestarting());
  EXPECT_FALSE(sdk().UseSdkExit());
}

TEST_F(SdkManagerTest, ALoginEventWithoutAnAccountOrATokenLogsNobodyIn) {
  // The first event is not JSON, the second has no token and the third no userId. One error is
  // logged for each.
  for (const char* event : {"junk", R"({"userId": "ann"})", R"({"token": "t"})"}) LogInWith(event);
  EXPECT_FALSE(sdk().IsLoginSdk());
  EXPECT_FALSE(user().plat_is_verify);
  EXPECT_EQ(ui.log.Errors().size(), 3);
}

TEST_F(SdkManagerTest, WithoutTheServiceOnlyPaymentsReachTheDevice) {
  USE_SDK = false;
  int results = 0;
  const Subscription watch = GlobalEventSystem->Bind(OtherEventType::SDK_PAY_CALL_BACK, [&] { ++results; });
  sdk().Login();
  sdk().Log(sdkLog::EnterGame);
  sdk().Pay(60);
  EXPECT_THAT(CallNames(), ElementsAre("call_sdk_pay"));
  EXPECT_FALSE(sdk().UseSdkExit());
  // The result is not raised inside Pay; it takes a step to arrive, even with the service off.
  EXPECT_EQ(results, 0);
  ui.Step();
  EXPECT_EQ(results, 1);
}

TEST_F(SdkManagerTest, AnOrderNamesTheRoleAndItsServer) {
  PlayARole();
  Json order = Json::Parse(R"({"orderid": "", "roleid": "4000000000", "rolename": "Hero", "rolelevel": 30,
      "hasYB": 500, "ext": "serverid=7", "viplevel": "2", "productId": "", "productname": "60元宝", "amount": 60,
      "productdesc": "购买60元宝", "serverid": 7, "servername": "Seven"})")
                   .value();
  sdk().Pay(60);
  EXPECT_EQ(LastArgument().Dump(), order.Dump());

  PLATFORM = Platform::IPAD;
  main_role().SetAttr("create_server_id", int64_t{3});
  // The basic service ignores both the iPad and create_server_id: its order equals the first one.
  SdkPlatform::ForChannel(SdkPlatform::BASIC_CHANNEL)->Pay(60);
  EXPECT_EQ(LastArgument().Dump(), order.Dump());

  sdk().Pay(60);
  // The full service now sends the server the role was created on, 3, as serverid, while ext still
  // names 7, the server being played on.
  order.Set("serverid", 3).Set("productdesc", "恭喜您获得了60元宝");
  EXPECT_EQ(LastArgument().Dump(), order.Set("notifyUrl", Settings::OperatorUrl() + "/qbx/pay.php").Dump());
}

TEST_F(SdkManagerTest, ARoleEventSpellsTheRoleIdAsThePlatformExpects) {
  sdk().Log(sdkLog::ChooseZone);
  // Before a role is in play the event is still sent, with empty names, level 0 and server 1.
  EXPECT_EQ(LastArgument().Dump(),
            R"({"YB":0,"logId":1,"roleId":"","rolelevel":0,"rolename":"","serverid":1,"servername":""})");
  PlayARole();
  PLATFORM = Platform::IPHONE;
  sdk().Log(sdkLog::LevelUp);
  // On the iPhone the key is roleid, in the other case above roleId.
  EXPECT_EQ(LastArgument().Dump(), R"({"YB":500,"logId":4,"roleid":"4000000000","rolelevel":30,)"
                                   R"("rolename":"Hero","serverid":7,"servername":"Seven"})");
}

TEST_F(SdkManagerTest, TheChannelsTableMayHideTheSuperMemberForAnApp) {
  EXPECT_TRUE(sdk().IsShowSuperMember());
  ui.WriteModule("sdk/channel/1/sdkConfig", R"({"SuperMemberShow": {"1": {"77": 0, "78": 1}}})");
  // Only an entry of 0 hides it: 77 is hidden, 78 is shown, and an app id that is not a number
  // leaves it shown.
  for (const auto& [app_id, is_shown] : {std::pair("77", false), {"78", true}, {"no number", true}}) {
    LogInWith(Json::Object({{"userId", "ann"}, {"token", "t"}, {"appId", app_id}}).Dump());
    EXPECT_EQ(sdk().IsShowSuperMember(), is_shown) << app_id;
  }
}

TEST_F(SdkManagerTest, TheAdapterNamesTheGameAndMayBringItsOwnPictures) {
  PLATFORM = Platform::WINDOWS;
  EXPECT_EQ(sdk().GetGameName(), "Tharnwyld");
  PLATFORM = Platform::MAC;
  EXPECT_EQ(sdk().GetGameName(), "Selvaine");

  struct Channel : AgentAdapter {
    std::string GetLoadingbgName() const override { return "own.jpg"; }
  } channel;
  // The channel overrides the background alone, so the logo still comes from the default path.
  const AgentAdapter::Binding binding(channel);
  EXPECT_EQ(ResPath::GetLoadingBgPath(), "own.jpg");
  EXPECT_EQ(ResPath::GetLogoPath(), "res/xui/login/game_left_title.png");
}

}  // namespace
}  // namespace ostrel
