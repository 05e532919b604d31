/*
 * Starts test hosts with chosen platforms and checks what the adapter stores and how the platform
 * changes its answers. Two hosts run one after the other on a single data folder, so a value the
 * second one can read has outlived the first. The other test repeats the same steps on two
 * desktops and one phone.
 */
#include "native/PlatformAdapter.h"

#include <gtest/gtest.h>

#include "support/TestHost.h"

namespace ostrel {
namespace {

TEST(PlatformAdapterTest, TheDeviceKeepsItsValuesBetweenLaunchesAndTheDataCacheDoesNot) {
  const test::TempDir data;
  const test::TestOptions phone{.platform = Platform::ANDROID, .data_path = data.path()};
  const Json local_config = Json::Object({{"init_url", "http://elsewhere/init"}});
  std::string device_id;
  {
    // The inner scope destroys this host before the next one is built on the same folder, which is
    // what makes the second a relaunch.
    test::TestHost host(phone);
    EXPECT_TRUE(host.platform.SaveShareValue("FinishedDownPack", "1"));
    host.platform.SaveLocalConfig(local_config);
    device_id = host.platform.GetPhoneUniqueId();
    HostAdapter::Instance->setDataCache("IS_RECONNECT_ING", "true");
  }
  test::TestHost host(phone);
  EXPECT_EQ(host.platform.GetShareValueByKey("FinishedDownPack"), "1");
  EXPECT_EQ(host.platform.GetLocalConfig(), local_config);
  EXPECT_NE(device_id, "");
  EXPECT_EQ(host.platform.GetPhoneDeviceId(), device_id);
  EXPECT_EQ(HostAdapter::Instance->getDataCache("IS_RECONNECT_ING"), "");
}

TEST(PlatformAdapterTest, OnlyDesktopsIgnoreTheNetworkStateAndKeepNoLocalConfig) {
  for (const Platform platform : {Platform::WINDOWS, Platform::MAC, Platform::IPHONE}) {
    test::TestHost host({.platform = platform});
    host.NetStateChanged(NET_STATE_NONE);
    host.platform.SaveLocalConfig(Json::Object({{"init_url", "saved"}}));

    const bool is_phone = platform == Platform::IPHONE;
    // A desktop still reports WIFI after being told there is no network.
    EXPECT_EQ(host.platform.GetNetState(), is_phone ? NET_STATE_NONE : NET_STATE_WIFI);
    EXPECT_EQ(host.platform.GetLocalConfig()["init_url"].AsString(),
              is_phone ? "saved" : "http://127.0.0.1:8888/init");
  }
}

}  // namespace
}  // namespace ostrel
