#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// Delayed, repeated and endless callbacks on the `Status.NowTime` clock. A timer runs for as long as its
// Subscription lives, and at most once per frame: one that fell behind catches up over the next frames.
// The subscription turns inactive just before the last run, so that run may arm a new timer in its place.
class TimerQuest : public Singleton<TimerQuest>, public RunObject {
 public:
  using Callback = std::function<void()>;

  static constexpr int RUN_LEVEL = 10;

  TimerQuest();
  ~TimerQuest() override;

  Subscription AddTimesTimer(Callback callback, double delay_time, int times);
  Subscription AddDelayTimer(Callback callback, double delay_time);
  Subscription AddRunQuest(Callback callback, double delay_time);  // Endless.

  void CancelQuest(Subscription& quest) { quest.Reset(); }

  // Removes a timer that still has a run to make and calls it once, now.
  void EndQuest(Subscription& quest);

  void Update(double now_time, double elapse_time) override;

 private:
  struct Timer;

  std::vector<std::shared_ptr<Timer>> timers_;
};

inline TimerQuest* const& GlobalTimerQuest = TimerQuest::Instance;

}  // namespace ostrel
