/*
 * Adds up the time passed and, once the interval is over, reads the level and posts an event if it
 * changed.
 */
#include "native/BatteryWatch.h"

#include <string>
#include <utility>

#include "native/PlatformBinder.h"

namespace ostrel {

BatteryWatch::BatteryWatch(std::function<int()> read_percent, double interval)
    : read_percent_(std::move(read_percent)), interval_(interval) {}

void BatteryWatch::Advance(double dt) {
  waited_ += dt;
  if (last_percent_ && waited_ < interval_) return;
  waited_ = 0;
  const int percent = read_percent_();
  // Stores the new level while comparing the old: 80 then 79 posts "79", and a first reading
  // equals itself.
  if (std::exchange(last_percent_, percent).value_or(percent) == percent) return;
  if (PlatformBinder::Instance != nullptr)
    PlatformBinder::Instance->PostEvent(
        {.name = std::string(PlatformBinder::EVENT_BATTERY_CHANGE), .param = std::to_string(percent)});
}

}  // namespace ostrel
