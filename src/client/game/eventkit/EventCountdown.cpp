/*
 * Counts seconds down on a repeating timer quest and hands each new value to the draw callback.
 */
#include "client/game/eventkit/EventCountdown.h"

#include "client/systool/TimerQuest.h"

namespace ostrel {

void EventCountdown::Start(double seconds_left, Draw draw) {
  seconds_left_ = seconds_left;
  draw_ = std::move(draw);
  // Without a GlobalTimerQuest the starting value is still drawn below, but no tick follows.
  timer_ =
      GlobalTimerQuest != nullptr ? GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1) : Subscription();
  if (draw_) draw_(seconds_left_);
}

void EventCountdown::Stop() {
  timer_.Reset();
}

void EventCountdown::Tick() {
  seconds_left_ -= 1;
  if (draw_) draw_(seconds_left_);
}

}  // namespace ostrel
