/*
 * Starts, restarts, suspends and steps a whole client through TestClient and checks what must hold
 * across those changes. Start brings up the platform and the loading phase, StartGame carries on
 * until the game runs, and ReStart tears the run down and begins again. Much of the state is
 * global, so the tests look at what a new run resets and what the data cache carries over.
 */
#include "client/MainEntry.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "client/Globals.h"
#include "client/ReStart.h"
#include "client/audio/AudioManager.h"
#include "client/config/BuildFlags.h"
#include "client/preload/MainLoader.h"
#include "engine/GameScene.h"
#include "support/TestClient.h"

namespace ostrel {
namespace {

using test::TestClient;

TEST(MainEntryTest, SettlesThePlatformAndTheDesignSize) {
  struct Case {
    Platform platform;
    Size frame;
    Size screen;
    bool is_phone;
    int cdn_platform;
  };
  // The design height is 640 or 896, and the width follows the shape of the frame, rounded up: 800
  // x 600 gives 640 * 800 / 600 = 853.3, so 854. Without a frame the size is 1136 x 640.
  const Case cases[] = {
      {Platform::WINDOWS, {}, {1136, 640}, false, 0},  // No window yet.
      {Platform::MAC, {1280, 720}, {1138, 640}, false, 0},
      {Platform::ANDROID, {2048, 1536}, {1195, 896}, true, 0},
      {Platform::ANDROID, {800, 600}, {854, 640}, true, 0},
      {Platform::IPHONE, {960, 640}, {1344, 896}, true, 1},
      {Platform::IPAD, {1792, 896}, {1792, 896}, true, 1},
  };
  // The loop variable hides the namespace test, so TestClient is reachable here only through the
  // using declaration above.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.frame.width);
    TestClient client({.platform = test.platform, .frame_size = test.frame});
    client.Start();
    EXPECT_EQ(HostAdapter::GetGameScene().GetViewRect(), Rect({}, test.screen));
    // The title is set only where the client has to open its own window.
    EXPECT_EQ(HostAdapter::Instance->getWindowTitle(), test.frame == Size{} ? "Ostrel" : "");
    EXPECT_EQ(USE_SDK, test.is_phone);
    EXPECT_EQ(CDN_RES_PLATFORM, test.cdn_platform);
  }
}

TEST(MainEntryTest, UpdatesWinOverThePackageAndTheVersionFolderIsDroppedWithTheGame) {
  TestClient client;
  client.data_dir.Write("main/data/data/package_info.json", "updated");
  client.data_dir.Write("ext/data/data/global_config.json", "from the full pack");
  client.data_dir.Write("ext/data/res/tile.jpg", "from the full pack");
  client.data_dir.Write("main/installed.txt", "installed");
  const UtilEx& files = *UtilEx::Instance;

  client.Start();
  // The main folder itself is searched during loading only; once the game runs, just its data
  // folder still counts.
  EXPECT_EQ(files.readText("installed.txt"), "installed");
  ASSERT_TRUE(client.StartGame());
  EXPECT_EQ(files.readText("installed.txt"), "");
  EXPECT_EQ(files.readText("data/package_info.json"), "updated");
  // The search order is main/data, then the package, then ext/data. The full pack therefore cannot
  // replace a packaged file and only fills gaps such as tile.jpg.
  EXPECT_NE(files.readText("data/global_config.json"), "from the full pack");
  EXPECT_EQ(files.readText("res/tile.jpg"), "from the full pack");
}

TEST(MainEntryTest, ARestartRebuildsEverythingButTheDataCache) {
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  const int nodes_of_a_run = Node::getLiveCount();
  IS_ON_CROSSSERVER = true;
  GLOBAL_CONFIG.server_info = Json::Object({{"last_server", 7}});
  // The restart is requested from a timer of the very run it ends, so the teardown has to cope
  // with that timer's call.
  GlobalTimerQuest->AddDelayTimer(ReStart, 0).Detach();

  client.Step();
  EXPECT_EQ(Runner::Instance, nullptr);
  EXPECT_EQ(NOW_TIME, 1);
  EXPECT_FALSE(IS_ON_CROSSSERVER);
  EXPECT_TRUE(GLOBAL_CONFIG.server_info.Has("server_list"));
  // The old server_info was moved to the data cache, which outlives the run, while the new run
  // fetched a server list of its own.
  EXPECT_EQ(HostAdapter::Instance->getDataCache("SERVER_INFO"), R"({"last_server":7})");
  EXPECT_EQ(HostAdapter::Instance->getDataCache("LOGIN_TIMES"), "2");

  ASSERT_TRUE(client.StartGame());
  // A second run must hold exactly as many nodes as the first; a higher count means that something
  // of the old run was kept alive.
  EXPECT_EQ(Node::getLiveCount(), nodes_of_a_run);
  EXPECT_FALSE(client.log.Contains("twice"));
}

TEST(MainEntryTest, TheClientCanBeStoppedInAnyFrameOfItsStartUp) {
  TestClient client;
  // Round n stops the client after n frames, so each frame of the start-up gets its turn as the
  // last one. The loop ends when the game starts within the frames given, and the limit of 200
  // keeps a stuck start-up from looping forever.
  for (int frames = 0; !client.IsGameStarted(); ++frames) {
    ASSERT_LT(frames, 200);
    client.Start();  // Ends the previous run.
    client.RunFor(frames * test::FRAME);
  }
  EXPECT_FALSE(client.log.Contains("twice"));
}

TEST(MainEntryTest, TimeAndMusicStandStillInTheBackground) {
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  AudioManager::Instance->PlayMusic("town");
  const double left_at = NOW_TIME;

  client.EnterBackground();
  client.RunFor(1);
  EXPECT_TRUE(client.audio.music_paused);
  client.EnterForeground();
  client.Step(0.5);
  EXPECT_FALSE(client.audio.music_paused);
  // The second spent in the background is not counted; only the step after the return moves the
  // time.
  EXPECT_EQ(Status.NowTime, left_at + 0.5);

  // Two reasons to pause overlap here. Coming back to the foreground lifts just its own, and the
  // music waits for the matching Resume.
  AudioManager::Instance->Pause();  // A voice message, say.
  client.EnterBackground();
  client.EnterForeground();
  EXPECT_TRUE(client.audio.music_paused);
  AudioManager::Instance->Resume();
  EXPECT_FALSE(client.audio.music_paused);
}

TEST(MainEntryTest, AnErrorIsReportedWithAStackTraceAndTheGameGoesOn) {
  TestClient client;
  ASSERT_TRUE(client.StartGame());
  bool went_on = false;
  // Both handles are kept in named variables so that the timers are still subscribed when the
  // frames run.
  const Subscription failing = GlobalTimerQuest->AddDelayTimer([] { throw std::runtime_error("boom"); }, 0);
  const Subscription later = GlobalTimerQuest->AddDelayTimer([&] { went_on = true; }, 0);
  client.RunFor(0.1);

  EXPECT_THAT(client.TakeErrors(), testing::ElementsAre("boom"));
  // The trace and the message must be in one log entry, separated by a line break.
  EXPECT_THAT(client.log.Lines(),
              testing::Contains(testing::ContainsRegex("traceback.*\n.ScriptError. boom")));
  EXPECT_TRUE(went_on);
}

}  // namespace
}  // namespace ostrel
