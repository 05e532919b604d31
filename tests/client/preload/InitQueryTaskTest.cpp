/*
 * Runs InitQueryTask against a scripted HTTP service and follows a reply into GLOBAL_CONFIG, the
 * saved local configuration and the choice of the next task. Time passes only as the tests step
 * the rig, so retries, notes and the time limit can be checked to within a second or so. The later
 * tests cover failing servers, network changes and the desktop path that makes no request.
 */
#include "client/preload/InitQueryTask.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "native/ResourceMgr.h"
#include "support/StartupRig.h"

namespace ostrel {
namespace {

using testing::StartsWith;

constexpr int FOR_GOOD = ScriptedHttpService::FOR_GOOD;

// Takes param_list as raw JSON text and wraps it in a reply the task accepts. Doubled braces are
// literal ones for fmt::format.
std::string ReplyWith(std::string_view param_list) {
  return fmt::format(R"({{"param_list": {}, "server_info": {{}},
      "version_info": {{"package_info": {{"version": "2.0"}}, "update_data": "anything"}}}})",
                     param_list);
}

// Both bases have a member called Run, and the one in testing::Test is private. The using
// declaration picks the rig's, without which a plain Run call would be ambiguous.
class InitQueryTaskTest : public testing::Test, protected test::StartupRig {
 protected:
  using StartupRig::Run;
};

TEST_F(InitQueryTaskTest, TakesTheOperatorsConfigurationAndKeepsWhatItLeavesOut) {
  GLOBAL_CONFIG.server_info = Json::Object({{"stale", true}});
  http->Reply(
      "", ReplyWith(R"({"config_url": "http://other", "update_url": "http://files", "channel_id": "theirs",
                                "switch_list": {"update_assets": true, "audit_version": true}})"));
  Run<InitQueryTask>();
  Step();

  EXPECT_EQ(successor, "check_update");
  EXPECT_TRUE(IS_AUDIT_VERSION);
  EXPECT_TRUE(GLOBAL_CONFIG.server_info.IsNull());
  EXPECT_EQ(GLOBAL_CONFIG.client_time, NOW_TIME);
  EXPECT_EQ(GLOBAL_CONFIG.version_info.package_info.version, "2.0");
  EXPECT_TRUE(GLOBAL_CONFIG.param_list["agent_config"].IsObject());
  EXPECT_EQ(ResourceMgr::Instance->getDownloadUrl(), "http://files/agent/1.2.3/1/data/");
  const Json saved = platform.GetLocalConfig();
  EXPECT_EQ(saved["config_url"], "http://other");
  EXPECT_EQ(saved["init_url"], "http://operator/init");
  // The reply said "theirs", but the channel is not the operator's to change; config_url above did
  // follow the reply.
  EXPECT_EQ(saved["channel_id"], "channel");
}

TEST_F(InitQueryTaskTest, AnEmptyInitEndpointKeepsTheOneBefore) {
  http->Reply("", ReplyWith(R"({"init_url": ""})"));
  Run<InitQueryTask>();
  Step();
  EXPECT_EQ(successor, "load_script");
  EXPECT_EQ(GLOBAL_CONFIG.local_config.init_url, "http://operator/init");
  EXPECT_EQ(platform.GetLocalConfig()["init_url"], "http://operator/init");
  EXPECT_TRUE(log.Contains("the reply's init_url is empty"));
}

TEST_F(InitQueryTaskTest, RetriesAfterEveryUnusableReplyAndSkipsTheUpdateWithoutItsSwitch) {
  // The switch is on only in the local configuration. The accepted reply has no switch_list, and
  // that decides: the next task is load_script, not check_update.
  GLOBAL_CONFIG.local_config.switch_list.Set("update_assets", true);
  for (const char* body : {"", "{broken", "[]", R"({"param_list": {}})",
                           R"({"param_list": {}, "version_info": {"update_data": "-"}})",
                           R"({"param_list": {}, "version_info": {"package_info": {}}})"}) {
    http->Reply("", body);
  }
  http->Reply("", ReplyWith("{}"));
  Run<InitQueryTask>();
  RunFor(20);
  // Six unusable bodies and the good one make seven requests.
  EXPECT_EQ(http->History().size(), 7U);
  EXPECT_EQ(successor, "load_script");
}

TEST_F(InitQueryTaskTest, AlternatesSevenAttemptsThenWaitsForANetworkChange) {
  GLOBAL_CONFIG.local_config.config_url = "http://alternate/init";
  http->Fail("", FOR_GOOD);
  InitQueryTask& task = Run<InitQueryTask>();
  RunFor(1.9);
  EXPECT_EQ(Note(), "获取配置 ... ");
  RunFor(1.2);
  EXPECT_EQ(Note(), "获取配置[2/8] ... ");

  RunFor(60);
  const auto urls = http->Urls();
  ASSERT_EQ(urls.size(), 7U);
  // Even attempts go to config_url and odd ones to init_url, so one dead address cannot use up all
  // the attempts.
  for (size_t i = 0; i < urls.size(); ++i) {
    EXPECT_THAT(urls[i], StartsWith(fmt::format("http://{}/init?spid=channel&sign=",
                                                i % 2 == 0 ? "alternate" : "operator")));
  }
  EXPECT_EQ(Note(), "连接失败，请检查网络是否正常 ");

  // A change of network state brings one more attempt, even when the new state is no network. It
  // goes out after a pause: none within 1.9 seconds, one by 3.1.
  task.NetStateChanged(NET_STATE_NONE);
  RunFor(1.9);
  EXPECT_EQ(Note(), "网络未连接，请开启网络 ");
  EXPECT_EQ(http->Urls().size(), 7U);
  RunFor(1.2);
  EXPECT_EQ(http->Urls().size(), 8U);
}

TEST_F(InitQueryTaskTest, HasOneRequestInFlightAndGivesUpAfterTwentyMinutes) {
  // No reply is scripted, so the first request stays open, and the network change must not send a
  // second one beside it.
  Run<InitQueryTask>().NetStateChanged(NET_STATE_WIFI);
  RunFor(1199, 1);
  EXPECT_FALSE(IsTaskOver());
  EXPECT_EQ(http->Urls().size(), 1U);
  // 1199 + 2 = 1201 seconds passes the limit of 20 * 60 = 1200. The open request is dropped and no
  // successor is named.
  RunFor(2, 1);
  EXPECT_TRUE(IsTaskOver());
  EXPECT_EQ(successor, "");
  EXPECT_EQ(http->PendingCount(), 0);
}

TEST_F(InitQueryTaskTest, ADesktopBuildAsksNobody) {
  IS_IOS_OR_ANDROID = false;
  // Even with the update switch on, a desktop build goes straight to load_script.
  GLOBAL_CONFIG.param_list.Set("switch_list", Json::Object({{"update_assets", true}}));
  Run<InitQueryTask>();
  Step();
  EXPECT_TRUE(IsTaskOver());
  EXPECT_EQ(successor, "load_script");
  EXPECT_TRUE(http->History().empty());
}

}  // namespace
}  // namespace ostrel
