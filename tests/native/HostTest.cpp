/*
 * Runs a small client inside a test host and follows its life through `trace`, a list of words
 * written by its handlers and destructor. A test puts work into `next_frame`, steps the host and
 * compares the order of the words. This covers restarts, the end of the game and exceptions thrown
 * from client code. A last test checks how text is measured and cut in font units.
 */
#include "native/Host.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/resources/AssetCache.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HostTest : public testing::Test {
 protected:
  // A client that writes its life into `trace` and leaves its frame to the test.
  class Entry : public ClientEntry {
   public:
    explicit Entry(HostTest& test) : test_(test) {}
    ~Entry() override { test_.trace.push_back("destroyed"); }

    void Start() override {
      test_.trace.push_back("start");
      HostAdapter::Instance->setStopHandler([this] { test_.trace.push_back("stop"); });
      HostAdapter::Instance->setUpdateHandler([this](double) {
        // Emptied before it runs, so the work is done in one frame and not again after a restart.
        // If it throws, "frame" is not written.
        if (const auto work = std::exchange(test_.next_frame, nullptr)) work();
        test_.trace.push_back("frame");
      });
    }
    void EnterBackground() override {}
    void EnterForeground() override {}
    bool NetStateChanged(int) override { return true; }
    void MemoryWarning() override { throw std::runtime_error("in a hook"); }
    void OnError(const std::string& message) override { test_.trace.push_back("error " + message); }

   private:
    HostTest& test_;
  };

  HostTest() {
    host.Launch([this] { return std::make_unique<Entry>(*this); });
    // Drops the "start" of the launch itself.
    trace.clear();
  }

  test::LogCapture log;
  std::vector<std::string> trace;
  std::function<void()> next_frame;
  // Declared after `trace` and `next_frame`, so it is destroyed before them: an entry that dies
  // with the host still writes to `trace`.
  test::TestHost host;
  HostAdapter& adapter = *HostAdapter::Instance;
};

TEST_F(HostTest, ARestartWaitsForTheEndOfTheFrameAndKeepsTheDataCache) {
  next_frame = [&] {
    adapter.setDataCache("marker", "kept");
    adapter.restart();
    adapter.restart();
  };
  host.Step();
  host.Step();
  // The frame that asks for the restart finishes first, and two requests make one restart.
  EXPECT_THAT(trace, ElementsAre("frame", "stop", "destroyed", "start", "frame"));
  EXPECT_EQ(adapter.getDataCache("marker"), "kept");
  EXPECT_EQ(adapter.getDataCache("never set"), "");
}

TEST_F(HostTest, NothingThatARunLeftPendingReachesTheNext) {
  int stale_calls = 0;
  const auto stale = [&](const auto&...) { return ++stale_calls > 0; };
  // Held by the test across the restart, so its action cannot vanish merely because the node died.
  const NodePtr node = Node::create();
  next_frame = [&] {
    adapter.GetGameScene().addChildToRenderGroup(Node::create(), GRQ_UI);
    node->runAction(CallFunc::create(stale));
    Director::Instance->getAssets().asyncLoadAtlas("res/xui/common.png", stale);
    host.platform.OpenAlertDialog({}, stale);
    host.binder.JsonBind("event", stale);
    host.audio.playMusic("town", true);
    adapter.restart();
  };
  host.RunFor(0.1);
  // The dialog and the event of the old run are answered after the restart, when a callback left
  // behind would be counted.
  host.platform.AnswerDialog(PlatformAdapter::POSITIVE);
  host.binder.RaiseEvent("event", "{}");

  EXPECT_EQ(stale_calls, 0);
  EXPECT_THAT(adapter.GetGameScene().getChildren(), IsEmpty());
  EXPECT_EQ(host.audio.music, "");
}

TEST_F(HostTest, EndingTheGameWinsOverARestart) {
  adapter.endGame();
  adapter.restart();
  host.Step();
  host.Step();
  host.Shutdown();
  EXPECT_FALSE(host.IsRunning());
  // There is no second "start", and neither the later step nor the shutdown stops or destroys the
  // entry again.
  EXPECT_THAT(trace, ElementsAre("frame", "stop", "destroyed"));
}

TEST_F(HostTest, AnEscapingExceptionGoesToTheErrorHookAndEndsOnlyItsCall) {
  const Subscription failing = Director::Instance->schedule([&, first = true](double) mutable {
    if (std::exchange(first, false)) throw std::runtime_error("in the engine");
  });
  host.Step();
  // Not a std::exception, so there is no message to pass on and the hook hears "unknown
  // exception".
  next_frame = [] { throw 1; };
  host.Step();
  host.MemoryWarning();
  host.Step();
  EXPECT_THAT(trace, ElementsAre("error in the engine", "frame", "error unknown exception", "error in a hook",
                                 "frame"));
}

TEST(HostAdapterTest, WideCharactersTakeTwoFontUnitsAndAreNeverCutInHalf) {
  EXPECT_EQ(HostAdapter::utf8FontCount("a玩家b"), 6);
  EXPECT_EQ(HostAdapter::utf8CharCount("a玩家b"), 4);
  // With 2 units, "a" takes one and the other cannot hold the next character, which needs two, so
  // it is left out whole.
  const std::pair<int, std::string> cases[] = {{-1, ""}, {2, "a"}, {3, "a玩"}, {6, "a玩家b"}};
  for (const auto& [units, kept] : cases)
    EXPECT_EQ(HostAdapter::utf8TruncateByFontCount("a玩家b", units), kept);
}

}  // namespace
}  // namespace ostrel
