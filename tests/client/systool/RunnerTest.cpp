/*
 * Checks the order in which a Runner updates its registered objects, and what happens when they
 * come and go during a pass. Jobs append letters to a string, so one pass reads as a word.
 */
#include "client/systool/Runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

struct Job : RunObject {
  explicit Job(std::function<void()> function) : work(std::move(function)) {}
  void Update(double, double) override { work(); }
  std::function<void()> work;
};

struct RunnerTest : testing::Test {
  std::string Pass() {
    order.clear();
    runner.Update(1, 0);
    return order;
  }
  std::function<void()> Note(char name) {
    return [this, name] { order += name; };
  }

  Runner runner;
  std::string order;
};

TEST_F(RunnerTest, RunsLevelsInOrderAndKeepsTheFirstRegistration) {
  Job a(Note('a')), b(Note('b')), c(Note('c'));
  runner.AddRunObj(&c);
  runner.AddRunObj(&b, 15);
  runner.AddRunObj(&a, 1);
  // Had the second call moved c to level 1, it would run before b.
  EXPECT_FALSE(runner.AddRunObj(&c, 1));
  EXPECT_EQ(Pass(), "abc");
}

TEST_F(RunnerTest, ChangesDuringAPassReachOnlyLaterLevels) {
  Job early(Note('e')), late(Note('l'));
  auto doomed = std::make_unique<Job>(Note('d'));
  Job changer([&] {
    doomed.reset();
    runner.AddRunObj(&early, 1);
    runner.AddRunObj(&late, 9);
  });
  runner.AddRunObj(&changer, 5);
  runner.AddRunObj(doomed.get(), 5);

  // The changer runs first on level 5: the destroyed job must not be called, level 1 is already
  // over and waits for the next pass, level 9 is still to come.
  EXPECT_EQ(Pass(), "l");
  EXPECT_EQ(Pass(), "el");
}

TEST_F(RunnerTest, ASecondRunnerIsRefused) {
  test::LogCapture log;
  EXPECT_THROW(Runner(), std::logic_error);
  EXPECT_EQ(Runner::Instance, &runner);
}

}  // namespace
}  // namespace ostrel
