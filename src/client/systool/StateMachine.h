#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ostrel {

// The finite-state machine of the scene's characters; `StateName` is an enumeration of their states.
// A change requested while another is running (by a quit or enter function, or by a handler of an event
// that one fires) is remembered and applied at the start of the next UpdateState.
template <class StateName>
class StateMachine {
 public:
  using EnterFunc = std::function<void(bool is_init)>;
  using UpdateFunc = std::function<void(double elapse_time)>;
  using QuitFunc = std::function<void()>;

  // Registers or replaces a state; any function may be empty. A replaced state that is current keeps its
  // old functions until it is left.
  void SetStateFunc(StateName state_name, EnterFunc enter_func, UpdateFunc update_func, QuitFunc quit_func) {
    states_[state_name] = std::make_shared<State>(
        State{state_name, std::move(enter_func), std::move(update_func), std::move(quit_func)});
  }

  // Quits the current state and enters the new one, even when they are the same. The quit function already
  // sees the new name. A name never registered leaves the machine without a state.
  void ChangeState(StateName state_name, bool is_init = false) {
    if (is_changeing_) {
      pending_ = state_name;
      return;
    }
    is_changeing_ = true;
    pending_.reset();
    const auto found = states_.find(state_name);
    const StatePtr next = found == states_.end() ? nullptr : found->second;
    const StatePtr old = std::exchange(current_, next);
    if (old && old->quit) old->quit();
    if (next && next->enter) next->enter(is_init);
    is_changeing_ = false;
  }

  // Applies the pending change, then updates the current state, which may change state at once.
  void UpdateState(double elapse_time) {
    if (pending_) ChangeState(*pending_);
    if (const StatePtr state = current_; state && state->update) state->update(elapse_time);
  }

  std::optional<StateName> GetStateName() const {
    return current_ ? std::optional(current_->name) : std::nullopt;
  }
  bool IsInState(StateName state_name) const { return GetStateName() == state_name; }
  bool NextIsState(StateName state_name) const { return pending_ == state_name; }
  bool HasNextState() const { return pending_.has_value(); }

  // While set, ChangeState only records its request.
  void SetIsChangeing(bool is_changeing) { is_changeing_ = is_changeing; }

 private:
  struct State {
    StateName name;
    EnterFunc enter;
    UpdateFunc update;
    QuitFunc quit;
  };
  // Shared, so that a function that replaces its own state outlives the call.
  using StatePtr = std::shared_ptr<const State>;

  std::map<StateName, StatePtr> states_;
  StatePtr current_;
  std::optional<StateName> pending_;
  bool is_changeing_ = false;
};

}  // namespace ostrel
