/*
 * Checks when timers fire in relation to frames, to each other and to the runner's levels. Each
 * test arms timers on the global quest, steps the kernel by chosen frame lengths and counts the
 * callback's runs. The returned subscription is kept in a variable while the timer is wanted.
 */
#include "client/systool/TimerQuest.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/Kernel.h"

namespace ostrel {
namespace {

struct TimerQuestTest : testing::Test {
  test::Kernel kernel;
  int runs = 0;
  TimerQuest::Callback count = [this] { ++runs; };
};

TEST_F(TimerQuestTest, RunsTheGivenNumberOfTimes) {
  const Subscription timer = GlobalTimerQuest->AddTimesTimer(count, 1, 2);
  kernel.Step(0.5);
  EXPECT_EQ(runs, 0);
  kernel.RunFor(5, 0.5);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(timer.IsActive());
}

TEST_F(TimerQuestTest, CatchesUpOneRunPerFrame) {
  const Subscription timer = GlobalTimerQuest->AddRunQuest(count, 0.25);
  kernel.Step(1);
  EXPECT_EQ(runs, 1);
  // The first frame owes four runs, 1 / 0.25, but makes one. Frames of no length then make up the
  // other three and no more.
  for (int frame = 0; frame < 10; ++frame) kernel.Step(0);
  EXPECT_EQ(runs, 4);
}

TEST_F(TimerQuestTest, ACallbackMayCancelOthersAndReplaceItself) {
  Subscription first, second;
  first = GlobalTimerQuest->AddDelayTimer(
      [&] {
        GlobalTimerQuest->CancelQuest(second);
        // The assignment drops the subscription of the very timer that is running. The replacement
        // is due at once, yet waits for the next pass, so one timer cannot keep a pass going
        // forever.
        first = GlobalTimerQuest->AddDelayTimer(count, 0);
      },
      0);
  second = GlobalTimerQuest->AddDelayTimer(count, 0);

  kernel.Step();
  EXPECT_EQ(runs, 0);
  kernel.Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerQuestTest, ADelayCountsFromTheLastPassAndAnEarlierLevelGetsItsTimerThisFrame) {
  // A run object of the event bus's level, which the runner updates before the timers.
  struct Arming : RunObject {
    void Update(double, double) override {
      // Emptying the callback while arming makes this happen once, not on each frame.
      if (callback) timer = GlobalTimerQuest->AddDelayTimer(std::exchange(callback, nullptr), 0);
    }
    TimerQuest::Callback callback;
    Subscription timer;
  } arming;
  Runner::Instance->AddRunObj(&arming, EventSystem::RUN_LEVEL);
  arming.callback = count;
  kernel.Step();
  EXPECT_EQ(runs, 1);

  // An HTTP reply arrives after the frame clock has moved on and before the runner's pass.
  NOW_TIME += 0.25;
  // The last pass was 0.25 before the moved clock, so with the step's 0.25 the delay of 0.5 is
  // over. Counted from the moved clock, the timer would be a frame late.
  const Subscription late = GlobalTimerQuest->AddDelayTimer(count, 0.5);
  kernel.Step(0.25);
  EXPECT_EQ(runs, 2);
}

TEST_F(TimerQuestTest, EndQuestRunsTheCallbackOnceAndNow) {
  Subscription timer = GlobalTimerQuest->AddDelayTimer(count, 1);
  GlobalTimerQuest->EndQuest(timer);
  EXPECT_EQ(runs, 1);
  // The ended timer is gone: neither a second call nor its original time, which passes below, runs
  // it again.
  GlobalTimerQuest->EndQuest(timer);
  kernel.RunFor(2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ostrel
