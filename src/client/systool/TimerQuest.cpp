#include "client/systool/TimerQuest.h"

#include <algorithm>

#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

constexpr int ENDLESS_RUNS = 999999999;

}  // namespace

struct TimerQuest::Timer : Slot {
  Callback callback;
  double interval = 0;
  double due_time = 0;
  int runs_left = 0;
};

TimerQuest::TimerQuest() : Singleton(this, "TimerQuest") {
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

TimerQuest::~TimerQuest() = default;

Subscription TimerQuest::AddTimesTimer(Callback callback, double delay_time, int times) {
  if (!callback || times <= 0) return {};
  timers_.push_back(std::make_shared<Timer>(
      Timer{{}, std::move(callback), delay_time, Status.NowTime + delay_time, times}));
  return Subscription(timers_.back());
}

Subscription TimerQuest::AddDelayTimer(Callback callback, double delay_time) {
  return AddTimesTimer(std::move(callback), delay_time, 1);
}

Subscription TimerQuest::AddRunQuest(Callback callback, double delay_time) {
  return AddTimesTimer(std::move(callback), delay_time, ENDLESS_RUNS);
}

void TimerQuest::EndQuest(Subscription& quest) {
  const auto found = std::ranges::find(timers_, quest.slot().lock());
  if (found == timers_.end() || !quest.IsActive()) return;
  const std::shared_ptr<Timer> timer = *found;
  quest.Reset();
  timer->callback();
}

void TimerQuest::Update(double now_time, double /*elapse_time*/) {
  // Timers added by a callback lie beyond `count` and are first looked at in the next pass.
  for (size_t i = 0, count = timers_.size(); i < count; ++i) {
    Timer& timer = *timers_[i];
    if (!timer.active || timer.due_time > now_time) continue;
    timer.due_time += timer.interval;
    timer.active = --timer.runs_left > 0;
    timer.callback();
  }

  // Dropping a callback destroys what it captured, which may add timers: do it once the list is whole.
  std::vector<std::shared_ptr<Timer>> ended;
  for (auto& timer : timers_) {
    if (!timer->active) ended.push_back(std::move(timer));
  }
  if (!ended.empty()) std::erase(timers_, nullptr);
}

}  // namespace ostrel
