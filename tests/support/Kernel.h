#pragma once

#include <cmath>

#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/Runner.h"
#include "client/systool/TimerQuest.h"

namespace ostrel::test {

inline constexpr double FRAME = 1.0 / 60;

// The runner, the event bus and the timers, stepped by the test: all that plain game logic needs.
class Kernel {
 public:
  Kernel() {
    NOW_TIME = 1;
    Step(0);
  }

  void Step(double dt = FRAME) {
    NOW_TIME += dt;
    runner_.Update(NOW_TIME, dt);
  }

  void RunFor(double seconds, double dt = FRAME) {
    for (auto frames = std::lround(seconds / dt); frames > 0; --frames) Step(dt);
  }

 private:
  Runner runner_;
  EventSystem events_;
  TimerQuest timers_;
};

}  // namespace ostrel::test
