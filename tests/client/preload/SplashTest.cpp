/*
 * Follows the splash by the clock: which layers are on screen, how opaque they are and when the
 * callback comes. The fixture writes pictures into a temporary package, shows the splash and
 * advances the host's time in steps that bracket each change. The last test starts whole clients
 * instead, to see when MainLoader appears on either platform.
 */
#include "client/preload/Splash.h"

#include <gtest/gtest.h>

#include "client/ReStart.h"
#include "client/preload/MainLoader.h"
#include "engine/GameScene.h"
#include "support/TestClient.h"

namespace ostrel {
namespace {

using namespace std::string_view_literals;

// The header of an image of one pixel, which is all that a headless host reads.
constexpr auto PNG = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1"sv;
constexpr const char* LOGO = "res/xui/login/logo.png";

class SplashTest : public testing::Test {
 protected:
  // Of the layers on screen, bottom first.
  static std::vector<int> Opacities() {
    std::vector<int> opacities;
    for (const NodePtr& layer : HostAdapter::GetGameScene().getRenderGroup(GRQ_UI_UP).getChildren()) {
      opacities.push_back(layer->getOpacity());
    }
    return opacities;
  }

  bool Show() {
    return ShowSplash([this] { ++finished; });
  }

  // Must stay above host, whose initializer reads package.path(): members are built in the order
  // they are declared.
  test::TempDir package;
  test::TestHost host{{.package_root = package.path()}};
  int finished = 0;
};

TEST_F(SplashTest, ALogoAloneIsHeldAndFaded) {
  package.Write(LOGO, PNG);
  ASSERT_TRUE(Show());
  host.RunFor(1.25);
  EXPECT_EQ(finished, 0);
  host.RunFor(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Opacities(), std::vector<int>{});
}

TEST_F(SplashTest, TheChannelsPictureFollowsItsLogo) {
  package.Write("res/xui/login/channel/1/logo.png", PNG);
  package.Write("res/agentres/landscape_1.png", PNG);
  ASSERT_TRUE(Show());
  host.RunFor(0.95);
  // The logo lies at the bottom, fully opaque, with the channel's picture still invisible above
  // it.
  EXPECT_EQ(Opacities(), (std::vector{255, 0}));
  host.RunFor(0.8);
  // At 1.75 seconds one layer is left, the picture, which has yet to fade in.
  EXPECT_EQ(Opacities(), std::vector{0});
  host.RunFor(0.4);
  EXPECT_EQ(Opacities(), std::vector{255});
  host.RunFor(1.2);
  // This is 3.35 seconds in; the callback comes before 3.45.
  EXPECT_EQ(finished, 0);
  host.RunFor(0.1);
  EXPECT_EQ(finished, 1);
}

TEST_F(SplashTest, NothingIsShownWithoutALogo) {
  package.Write("res/agentres/landscape_1.png", PNG);
  EXPECT_FALSE(Show());
  EXPECT_EQ(Opacities(), std::vector<int>{});
}

TEST(SplashLaunchTest, OnlyAPhonesFirstRunWaitsForTheSplash) {
  for (const Platform platform : {Platform::WINDOWS, Platform::ANDROID}) {
    test::TestClient client({.platform = platform});
    client.data_dir.Write(std::string("main/data/") + LOGO, PNG);
    client.Start();
    EXPECT_EQ(MainLoader::Instance == nullptr, platform == Platform::ANDROID);
    ASSERT_TRUE(client.RunUntil([] { return MainLoader::Instance != nullptr; }, test::FRAME));

    // The second run has MainLoader after a single step, on the phone too, so the splash does not
    // hold it up again.
    ReStart();
    client.Step();
    EXPECT_EQ(client.GetRunCount(), 2);
    EXPECT_NE(MainLoader::Instance, nullptr);
  }
}

}  // namespace
}  // namespace ostrel
