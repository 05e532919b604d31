/*
 * Checks the order of a state machine's quit, enter and update callbacks, and when a change asked
 * for inside a callback takes effect. The fixture's callbacks write to one trace string, which
 * each check takes and empties, so a trace covers just the steps since the previous one.
 */
#include "client/systool/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ostrel {
namespace {

enum class State { STAND, MOVE, DEAD, UNREGISTERED };

class StateMachineTest : public testing::Test {
 protected:
  StateMachineTest() {
    Register(State::STAND, "stand");
    Register(State::MOVE, "move");
  }

  // Traces "+name" on entering ("!" when initial), "name" on updating and "-name" on quitting.
  void Register(State state, const std::string& name) {
    machine.SetStateFunc(
        state, [this, name](bool is_init) { trace += "+" + name + (is_init ? "! " : " "); },
        [this, name](double) { trace += name + " "; }, [this, name] { trace += "-" + name + " "; });
  }
  std::string TakeTrace() { return std::exchange(trace, {}); }

  StateMachine<State> machine;
  std::string trace;
};

TEST_F(StateMachineTest, QuitsThenEntersEvenTheSameState) {
  EXPECT_EQ(machine.GetStateName(), std::nullopt);
  machine.ChangeState(State::STAND, true);
  machine.ChangeState(State::STAND);
  machine.ChangeState(State::MOVE);
  machine.UpdateState(0.1);
  EXPECT_EQ(TakeTrace(), "+stand! -stand +stand -stand +move move ");

  // A state without callbacks still makes the old one quit, but it has no name and its update does
  // nothing.
  machine.ChangeState(State::UNREGISTERED);
  machine.UpdateState(0.1);
  EXPECT_EQ(TakeTrace(), "-move ");
  EXPECT_EQ(machine.GetStateName(), std::nullopt);
}

TEST_F(StateMachineTest, TheLastChangeAskedForDuringAChangeWaitsForTheNextUpdate) {
  // The second request replaces the first, so MOVE never shows in the trace. STAND is later
  // entered without the "!", so the initial flag of a waiting request is not kept.
  const auto enter_dead = [&](bool) {
    machine.ChangeState(State::MOVE);
    machine.ChangeState(State::STAND, true);
  };
  // While the old state quits, the machine already reports the new one.
  machine.SetStateFunc(State::DEAD, enter_dead, nullptr,
                       [&] { EXPECT_TRUE(machine.IsInState(State::STAND)); });

  machine.ChangeState(State::DEAD);
  EXPECT_TRUE(machine.IsInState(State::DEAD));
  EXPECT_TRUE(machine.NextIsState(State::STAND));

  // The waiting change is made first, and the new state is then updated in the same call.
  machine.UpdateState(0.1);
  EXPECT_EQ(TakeTrace(), "+stand stand ");
  EXPECT_FALSE(machine.HasNextState());
}

TEST_F(StateMachineTest, AnUpdateChangesStateAtOnceUnlessChangesAreHeld) {
  machine.SetStateFunc(
      State::DEAD, nullptr, [&](double) { machine.ChangeState(State::MOVE); }, nullptr);
  machine.ChangeState(State::DEAD);
  machine.SetIsChangeing(true);
  machine.UpdateState(0.1);
  EXPECT_TRUE(machine.IsInState(State::DEAD));

  machine.SetIsChangeing(false);
  // If the held request to MOVE survived, the update would enter MOVE first and the trace would be
  // "+move move ".
  machine.ChangeState(State::DEAD);  // Forgets the request that was held.
  machine.UpdateState(0.1);
  EXPECT_EQ(TakeTrace(), "+move ");
}

}  // namespace
}  // namespace ostrel
