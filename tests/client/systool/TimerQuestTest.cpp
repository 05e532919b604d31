#include "client/systool/TimerQuest.h"

#include <gtest/gtest.h>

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
  for (int frame = 0; frame < 10; ++frame) kernel.Step(0);
  EXPECT_EQ(runs, 4);
}

TEST_F(TimerQuestTest, ACallbackMayCancelOthersAndReplaceItself) {
  Subscription first, second;
  first = GlobalTimerQuest->AddDelayTimer(
      [&] {
        GlobalTimerQuest->CancelQuest(second);
        first = GlobalTimerQuest->AddDelayTimer(count, 0);
      },
      0);
  second = GlobalTimerQuest->AddDelayTimer(count, 0);

  kernel.Step();
  EXPECT_EQ(runs, 0);
  kernel.Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerQuestTest, EndQuestRunsTheCallbackOnceAndNow) {
  Subscription timer = GlobalTimerQuest->AddDelayTimer(count, 1);
  GlobalTimerQuest->EndQuest(timer);
  EXPECT_EQ(runs, 1);
  GlobalTimerQuest->EndQuest(timer);
  kernel.RunFor(2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ostrel
