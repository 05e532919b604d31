#pragma once

#include <functional>

#include "engine/base/Subscription.h"

namespace ostrel {

// A one-second countdown of an event window: the seconds left are read once when it starts, lowered by one
// at each tick (the first a second later) and handed to `draw`, which also runs once at the start. It goes on
// below zero, where the parts of the time read 0, and neither closes nor sends anything; a later change of
// the end time shows only when the countdown is started again. Stopping it, or its destruction, ends it.
class EventCountdown {
 public:
  using Draw = std::function<void(double seconds_left)>;

  void Start(double seconds_left, Draw draw);
  void Stop();
  bool IsRunning() const { return timer_.IsActive(); }
  double SecondsLeft() const { return seconds_left_; }

 private:
  void Tick();

  double seconds_left_ = 0;
  Draw draw_;
  Subscription timer_;
};

}  // namespace ostrel
