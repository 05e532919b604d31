/*
 * Checks countdowns by stepping a simulated kernel in quarter-second frames and comparing the
 * callbacks that arrive with an expected list. Tick and Done build callbacks that append text to
 * calls_, so one vector shows order, values and absence alike. Time moves on only through RunFor,
 * and calls_ is never cleared, so each expectation covers its test from the start.
 */
#include "client/manager/CountDownManager.h"

#include <gmock/gmock.h>

#include "support/Kernel.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CountDownManagerTest : public testing::Test {
 protected:
  static constexpr double DT = 0.25;  // Adds up exactly.

  CountDownManager::TimerFunc Tick(std::string name) {
    return [this, name](double elapsed, double total) {
      calls_.push_back(fmt::format("{} {}/{}", name, elapsed, total));
    };
  }
  CountDownManager::CompleteFunc Done(std::string name) {
    return [this, name] { calls_.push_back(name + " done"); };
  }
  void RunFor(double seconds) { kernel_.RunFor(seconds, DT); }

  test::Kernel kernel_;
  CountDownManager manager_;
  std::vector<std::string> calls_;
};

TEST_F(CountDownManagerTest, TicksAtItsIntervalThenCompletesOnce) {
  manager_.AddCountDown("a", Tick("a"), Done("a"), {}, 3);
  // Eleven frames bring the ticks at 1 and 2 seconds; the end at 3 is still one frame away, so the
  // name must be held.
  RunFor(2.75);
  EXPECT_TRUE(manager_.HasCountDown("a"));
  RunFor(2);
  EXPECT_THAT(calls_, ElementsAre("a 1/3", "a 2/3", "a 3/3", "a done"));
  EXPECT_FALSE(manager_.HasCountDown("a"));
}

TEST_F(CountDownManagerTest, AnEndTimeBeatsALength) {
  // Without a TimeCtrl the server clock is the frame clock.
  manager_.AddCountDown("a", {}, {}, Status.NowTime + 7265.5, 1);
  // The end time leaves 7265.5 s, read as 2 * 3600 + 65 with the fraction dropped; the length of 1
  // is ignored. The short form leaves out the two hours.
  EXPECT_EQ(manager_.GetRemainSecond2HMS("a"), "02:01:05");
  EXPECT_EQ(manager_.GetRemainSecond2MS("a"), "01:05");
  RunFor(2);
  // 7265.5 - 2 = 7263.5, rounded down.
  EXPECT_EQ(manager_.GetRemainTime("a"), 7263);
  EXPECT_EQ(manager_.GetRemainSecond2HMS("unknown"), "00:00:00");
}

TEST_F(CountDownManagerTest, AnEndInThePastCompletesAtTheNextUpdate) {
  manager_.AddCountDown("a", Tick("a"), Done("a"), Status.NowTime - 50);
  EXPECT_EQ(manager_.GetRemainTime("a"), 0);
  EXPECT_THAT(calls_, IsEmpty());
  RunFor(DT);
  EXPECT_THAT(calls_, ElementsAre("a done"));
}

TEST_F(CountDownManagerTest, RestartAndRemovalForgetTheCallbacks) {
  manager_.AddCountDown("a", Tick("old"), Done("old"), {}, 1);
  manager_.AddCountDown("b", Tick("b"), Done("b"), {}, 1);
  RunFor(0.5);
  manager_.AddCountDown("a", Tick("new"), Done("new"), {}, 1);
  manager_.RemoveCountDown("b");
  RunFor(0.75);
  // At 1.25 s the old "a" would have ended already, while the new one, begun at 0.5, has a frame
  // to go.
  EXPECT_THAT(calls_, IsEmpty());
  RunFor(DT);
  EXPECT_THAT(calls_, ElementsAre("new 1/1", "new done"));
}

TEST_F(CountDownManagerTest, ARestartFromItsOwnLastCallsRunsItsFullLength) {
  manager_.AddCountDown(
      "a", {}, [&] { manager_.AddCountDown("a", {}, Done("a"), {}, 1); }, {}, 1);
  // The tick and the completion of "b" fall due in the same frame, so a restart from the tick must
  // also drop "old b".
  manager_.AddCountDown(
      "b", [&](double, double) { manager_.AddCountDown("b", {}, Done("b"), {}, 1); }, Done("old b"), {}, 1);
  RunFor(1.75);
  EXPECT_THAT(calls_, IsEmpty());
  RunFor(DT);
  EXPECT_THAT(calls_, ElementsAre("a done", "b done"));
}

TEST_F(CountDownManagerTest, OneRemovedByACallbackStillGetsTheCallsOfThatFrame) {
  // This removal runs at 1 s, in the very frame in which "b" ends.
  manager_.AddCountDown(
      "a", [&](double, double) { manager_.RemoveCountDown("b"); }, {}, {}, 5);
  manager_.AddCountDown("b", Tick("b"), Done("b"), {}, 1);
  RunFor(3);
  EXPECT_THAT(calls_, ElementsAre("b 1/1", "b done"));
}

TEST_F(CountDownManagerTest, WithoutAnEndItTicksForEverOrIsNotStarted) {
  manager_.AddCountDown("nothing", {}, {}, {});
  manager_.AddCountDown("a", Tick("a"), Done("a"), {});
  RunFor(2);
  EXPECT_FALSE(manager_.HasCountDown("nothing"));
  EXPECT_THAT(calls_, ElementsAre("a 1/inf", "a 2/inf"));
  EXPECT_GT(manager_.GetRemainTime("a"), 0);
}

}  // namespace
}  // namespace ostrel
