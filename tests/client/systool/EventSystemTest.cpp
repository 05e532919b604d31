/*
 * Checks that events reach just the listeners of their id, at once through Fire or a frame later
 * through FireNextFrame.
 */
#include "client/systool/EventSystem.h"

#include <gtest/gtest.h>

#include "support/Kernel.h"

namespace ostrel {
namespace {

// Both ids carry a string, so the payload type cannot tell them apart.
constexpr EventId<std::string> SAID;
constexpr EventId<std::string> SHOUTED;

struct EventSystemTest : testing::Test {
  Subscription Listen() {
    return GlobalEventSystem->Bind(SAID, [this](const std::string& word) { heard += word; });
  }

  test::Kernel kernel;
  std::string heard;
};

TEST_F(EventSystemTest, FiresAtOnceForItsOwnIdWhileTheHandleLives) {
  {
    const Subscription binding = Listen();
    GlobalEventSystem->Fire(SAID, "a");
    GlobalEventSystem->Fire(SHOUTED, "b");
  }
  GlobalEventSystem->Fire(SAID, "c");
  EXPECT_EQ(heard, "a");
}

TEST_F(EventSystemTest, QueuedFiringsComeOneFrameApart) {
  // Listeners are settled when an event is queued: binding before the next frame is too late.
  GlobalEventSystem->FireNextFrame(SAID, "never bound, so lost");
  const Subscription binding = Listen();
  const Subscription echo = GlobalEventSystem->Bind(
      SHOUTED, [](const std::string& word) { GlobalEventSystem->FireNextFrame(SAID, word); });
  GlobalEventSystem->FireNextFrame(SHOUTED, "a");

  // This step delivers SHOUTED, whose handler queues SAID for the step after.
  kernel.Step();
  EXPECT_EQ(heard, "");
  kernel.Step();
  EXPECT_EQ(heard, "a");
}

}  // namespace
}  // namespace ostrel
