// The actions that are made of other actions.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double ENDLESS = std::numeric_limits<double>::infinity();

// Runs its actions one after another, `rounds` times over.
class SequenceAction : public Action {
 public:
  // The duration is read from the parameter before it is moved away; takes_time_ has to use the
  // member. Endless rounds are a case of their own because zero seconds times infinity is not a
  // number.
  SequenceAction(std::vector<ActionPtr> actions, double rounds)
      : Action(rounds == ENDLESS ? ENDLESS : Total(actions) * rounds),
        actions_(std::move(actions)),
        rounds_(rounds),
        takes_time_(Total(actions_) > 0) {}

  void start(Node&) override {
    // With no actions there are no rounds, so step() does not index an empty list and hands its
    // time straight back. A count of zero or less ends the same way.
    rounds_left_ = actions_.empty() ? 0 : rounds_;
    index_ = 0;
    is_started_ = false;
  }

  std::optional<double> step(Node& target, double dt) override {
    // Time left over by one action goes to the next within the same tick. With actions of 1 and
    // 0.3 seconds, a tick of 1.2 finishes the first and gives the second 0.2.
    while (rounds_left_ > 0) {
      Action& current = *actions_[index_];
      if (!std::exchange(is_started_, true)) current.start(target);
      const std::optional<double> surplus = current.step(target, dt);
      // A callback that started the sequence over has cleared the flag.
      if (!surplus || !std::exchange(is_started_, false)) return std::nullopt;
      dt = *surplus;
      if (++index_ < actions_.size()) continue;
      index_ = 0;
      // A further round waits for the next tick when rounds take no time, or the node was told to stop.
      if (--rounds_left_ > 0 && (!takes_time_ || target.getNumberOfRunningActions() == 0))
        return std::nullopt;
    }
    return dt;
  }

 private:
  static double Total(const std::vector<ActionPtr>& actions) {
    double total = 0;
    for (const ActionPtr& action : actions) total += action->getDuration();
    return total;
  }

  std::vector<ActionPtr> actions_;
  double rounds_;
  bool takes_time_;
  double rounds_left_ = 0;
  size_t index_ = 0;
  bool is_started_ = false;
};

// Gives the same tick to its actions that still run, and finishes with the last of them. A
// finished action leaves `running_` but stays in `actions_`, from which start() fills the list
// again.
class SpawnAction : public Action {
 public:
  explicit SpawnAction(std::vector<ActionPtr> actions)
      : Action(Longest(actions)), actions_(std::move(actions)) {}

  void start(Node& target) override {
    running_ = actions_;
    for (const ActionPtr& action : actions_) action->start(target);
  }

  std::optional<double> step(Node& target, double dt) override {
    double surplus = dt;
    // The loop walks a copy, because erasing, or a callback that starts the spawn over, changes
    // `running_`.
    for (const ActionPtr& action : std::vector(running_)) {
      if (const auto left = action->step(target, dt)) {
        // The action that ends last leaves the least time: after a tick of 1.2, actions of 0.3 and
        // 1 second leave 0.9 and 0.2, so 0.2 is passed on.
        surplus = std::min(surplus, *left);
        std::erase(running_, action);
      }
    }
    return running_.empty() ? std::optional(surplus) : std::nullopt;
  }

 private:
  static double Longest(const std::vector<ActionPtr>& actions) {
    double longest = 0;
    for (const ActionPtr& action : actions) longest = std::max(longest, action->getDuration());
    return longest;
  }

  std::vector<ActionPtr> actions_;
  std::vector<ActionPtr> running_;
};

class EaseAction : public Action {
 public:
  // `curve` rises from 0 to 1 as its argument does.
  EaseAction(ActionPtr inner, std::function<double(double)> curve)
      : Action(inner->getDuration()), inner_(std::move(inner)), curve_(std::move(curve)) {}

  void start(Node& target) override {
    elapsed_ = inner_elapsed_ = 0;
    inner_->start(target);
  }

  std::optional<double> step(Node& target, double dt) override {
    elapsed_ += dt;
    const double duration = getDuration();
    // Maps elapsed time to the inner action's time: 1 of 2 seconds on a squared curve gives 0.25 *
    // 2 = 0.5. From the end on, real time is used, so the surplus comes out right and a zero
    // duration is not divided by.
    const double eased = elapsed_ < duration ? curve_(elapsed_ / duration) * duration : elapsed_;
    // The inner action wants a step, so it gets the difference. `inner_elapsed_` is updated before
    // the call, so a restart from a callback inside it keeps its zero.
    return inner_->step(target, eased - std::exchange(inner_elapsed_, eased));
  }

 private:
  ActionPtr inner_;
  std::function<double(double)> curve_;
  double elapsed_ = 0;
  double inner_elapsed_ = 0;
};

ActionPtr MakeSequence(std::vector<ActionPtr> actions, double rounds) {
  // step() and the duration sums follow the pointers unchecked, so nulls must go first.
  std::erase(actions, nullptr);
  return std::make_shared<SequenceAction>(std::move(actions), rounds);
}

ActionPtr MakeEase(ActionPtr action, double rate, double (*curve)(double progress, double rate)) {
  // The action comes back as it is when it is null or endless, or when the rate is zero, negative
  // or not a number.
  if (!action || action->getDuration() == ENDLESS || !(rate > 0)) return action;
  return std::make_shared<EaseAction>(std::move(action),
                                      [=](double progress) { return curve(progress, rate); });
}

}  // namespace

ActionPtr Sequence::create(std::vector<ActionPtr> actions) {
  return MakeSequence(std::move(actions), 1);
}

ActionPtr Repeat::create(ActionPtr action, int times) {
  return MakeSequence({std::move(action)}, times);
}

ActionPtr RepeatForever::create(ActionPtr action) {
  return MakeSequence({std::move(action)}, ENDLESS);
}

ActionPtr Spawn::create(std::vector<ActionPtr> actions) {
  std::erase(actions, nullptr);
  return std::make_shared<SpawnAction>(std::move(actions));
}

ActionPtr EaseIn::create(ActionPtr action, double rate) {
  return MakeEase(std::move(action), rate, [](double t, double power) { return std::pow(t, power); });
}

ActionPtr EaseOut::create(ActionPtr action, double rate) {
  // EaseIn mirrored: half way, a rate of 2 has done 1 - 0.25 = 0.75.
  return MakeEase(std::move(action), rate, [](double t, double power) { return 1 - std::pow(1 - t, power); });
}

ActionPtr EaseInOut::create(ActionPtr action, double rate) {
  return MakeEase(std::move(action), rate, [](double t, double power) {
    // Two half-size curves that meet at 0.5: with a rate of 2, a quarter of the way gives 0.125
    // and three quarters 0.875.
    return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(2 - 2 * t, power) / 2;
  });
}

}  // namespace ostrel
