/*
 * Loads the global config on a desktop and on a phone and compares the result with the settings,
 * the saved file and the packaged defaults. TestHost supplies the platform and its files, and
 * LoadGlobalConfig leaves its result in GLOBAL_CONFIG.
 */
#include "client/preload/RuntimeConfig.h"

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

TEST(RuntimeConfigTest, ADesktopStartsWithParametersAndServersAtTheOperatorOfItsSettings) {
  const Json overrides = *Json::Parse(R"({"param_list": {"notice_url": "/news"}})");
  const test::TestHost host(
      {.settings = Json::Object({{"global_config", overrides}}), .operator_url = "https://operator"});
  LoadGlobalConfig();

  EXPECT_EQ(GLOBAL_CONFIG.assets_info.version, 58);
  EXPECT_NE(GLOBAL_CONFIG.package_info.config.agent_id, "");
  // The relative "/news" is joined to the operator's URL.
  EXPECT_EQ(GLOBAL_CONFIG.param_list["notice_url"].AsString(), "https://operator/news");
  // The override held notice_url alone, so switch_list shows that param_list is merged and not
  // replaced.
  EXPECT_TRUE(GLOBAL_CONFIG.param_list.Has("switch_list"));
  EXPECT_GT(GLOBAL_CONFIG.server_info["server_list"].Size(), 0u);
}

TEST(RuntimeConfigTest, APhoneLaysItsSavedConfigOverThePackagedOneAndSurvivesADamagedOne) {
  const test::LogCapture log;
  const test::TestHost host({.platform = Platform::ANDROID});
  // The JSON breaks off inside a string, so parsing fails, the packaged init_url stays and one
  // error is logged.
  host.data_dir.Write("config.txt", R"({"init_url": "http://mov)");
  LoadGlobalConfig();
  EXPECT_EQ(GLOBAL_CONFIG.local_config.init_url, "http://127.0.0.1:8888/init");
  EXPECT_EQ(log.Errors().size(), 1u);

  // Clears what the first load left, so that the values below come from the second one.
  ResetGlobals(Platform::ANDROID);
  host.platform.SaveLocalConfig(LocalConfig{.init_url = "http://moved/init"}.ToJson());
  LoadGlobalConfig();
  EXPECT_EQ(GLOBAL_CONFIG.local_config.init_url, "http://moved/init");
  EXPECT_NE(GLOBAL_CONFIG.local_config.channel_id, "");
  EXPECT_TRUE(GLOBAL_CONFIG.server_info.IsNull());
}

}  // namespace
}  // namespace ostrel
