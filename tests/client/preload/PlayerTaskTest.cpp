/*
 * Checks what happens when PlayerTask takes over: the start of the game, the numbering of the
 * local server and the relay of network changes. The first test runs a whole TestClient and holds
 * back the atlas fetches, so that it can look at the globals before and after they answer. The
 * second calls Start on a bare PlayerTask and reads its effect in GLOBAL_CONFIG. The third plays
 * on to the game and listens through a bound MainuiPort.
 */
#include "client/PlayerTask.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/game/effect/ParticleEffectSys.h"
#include "client/game/effect/ParticleEmitter.h"
#include "client/ports/MainuiPort.h"
#include "engine/resources/AssetCache.h"
#include "support/TestClient.h"

namespace ostrel {
namespace {

using test::TestClient;
using testing::ElementsAre;

TEST(PlayerTaskTest, RunsTheToolsAtOnceAndBuildsTheGameWhenEveryAtlasHasAnswered) {
  const test::TempDir package;  // Holds no atlas.
  TestClient client;
  client.Start();
  ASSERT_TRUE(client.RunUntil([&] { return client.CurrentTask() == "player"; }, test::FRAME));
  EXPECT_EQ(Runner::Instance, nullptr);
  client.Step();
  EXPECT_EQ(Status.NowTime, NOW_TIME);
  EXPECT_EQ(HIGH_TIME_NOW, XCommon::getHighPrecisionTime());

  // The callbacks are kept here instead of being called, which freezes loading at the point where
  // the atlases are still awaited.
  std::vector<std::function<void()>> fetches;
  const auto search_paths = FileUtils::Instance->getSearchPaths();
  // With the empty package as the sole search path no atlas is found locally, so loading has to go
  // through the fetcher below.
  FileUtils::Instance->setSearchPaths({package.path()});
  Director::Instance->getAssets().setFetcher(
      [&](const std::string&, std::function<void()> done) { fetches.push_back(std::move(done)); });
  client.RunFor(0.5);
  EXPECT_EQ(HandleRenderUnit, nullptr);
  EXPECT_EQ(HandleGameMapHandler, nullptr);
  EXPECT_EQ(ParticleEffectSys::Instance, nullptr);
  EXPECT_THAT(client.audio.loaded_effects, ElementsAre("res/audio/effect/4.mp3"));

  // The fetcher captures fetches by reference and appends to it. It is removed before the
  // callbacks run, because an append during the loop below would invalidate its iterators.
  Director::Instance->getAssets().setFetcher(nullptr);
  // An answer is enough: no file has been written to the package, yet loading goes on.
  for (const auto& done : fetches) done();
  ASSERT_TRUE(client.RunUntil([&] { return client.log.Contains("func_index 3"); }, test::FRAME));
  FileUtils::Instance->setSearchPaths(search_paths);
  client.Step();
  EXPECT_NE(HandleRenderUnit, nullptr);
  ASSERT_NE(HandleGameMapHandler, nullptr);
  EXPECT_EQ(HandleGameMapHandler->GetGameMap(), nullptr);  // Until the first scene.
  ASSERT_NE(ParticleEffectSys::Instance, nullptr);
  // Its screen is the stage's.
  ParticleEffectSys::Instance->PlayEffect(ParticleEffectSys::GetEffectConfig("Effect_Fly_Flower"), "fly");
  EXPECT_EQ(ParticleEffectSys::Instance->GetEmitters("fly").at(0)->GetMoveArea(),
            Rect(Vec2(), HandleRenderUnit->GetSize()));
  client.RunFor(0.5);
  EXPECT_GT(ParticleEffectSys::Instance->GetFreeParticleCount(), 0);
  // The client stops with its flowers in the air.
}

TEST(PlayerTaskTest, OnlyWindowsNumbersItsFirstLocalServerAfterItsAddress) {
  struct Case {
    Platform platform;
    std::string address;
    int id;
  };
  const Case cases[] = {
      {Platform::WINDOWS, "10.0.2.37", 37}, {Platform::WINDOWS, "", 2}, {Platform::MAC, "10.0.2.37", 2}};
  for (const Case& test : cases) {
    const test::LogCapture log;
    test::TestHost host({.platform = test.platform});
    host.platform.ip_address = test.address;
    GLOBAL_CONFIG.server_info = *Json::Parse(
        R"({"server_list": [{"id": 1, "name": "far"}, {"id": 2, "name": "本地"}, {"id": 3, "name": "本地"}]})");
    PlayerTask().Start();

    std::vector<int> ids;
    for (const Json& server : GLOBAL_CONFIG.server_info["server_list"].Items())
      ids.push_back(server["id"].AsInt());
    EXPECT_THAT(ids, ElementsAre(1, test.id, 3));
  }
}

TEST(PlayerTaskTest, ANetworkChangeReachesTheMainScreenASecondLater) {
  struct MainScreen : MainuiPort {
    void NetStateChanged(int net_state) override { states.push_back(net_state); }
    std::vector<int> states;
  } main_screen;
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  const MainuiPort::Binding binding(main_screen);

  client.NetStateChanged(NET_STATE_NONE);
  // The two runs bracket the delay: nothing after 0.9 seconds, exactly one call by 1.1.
  client.RunFor(0.9);
  EXPECT_THAT(main_screen.states, testing::IsEmpty());
  client.RunFor(0.2);
  EXPECT_THAT(main_screen.states, ElementsAre(NET_STATE_NONE));
}

}  // namespace
}  // namespace ostrel
