/*
 * Reads time and zone offset from the instance's pinned values, each on its own, or else from the
 * system.
 */
#include "native/WallClock.h"

#include <ctime>

#include "engine/base/Text.h"

namespace ostrel {

int64_t WallClock::Now() {
  if (Instance != nullptr && Instance->time_) return ToInt64(*Instance->time_).value_or(0);
  return std::time(nullptr);
}

int WallClock::UtcOffset(int64_t unix_time) {
  if (Instance != nullptr && Instance->utc_offset_) return *Instance->utc_offset_;
  const std::time_t time = unix_time;
  std::tm local{};
  return localtime_r(&time, &local) != nullptr ? static_cast<int>(local.tm_gmtoff) : 0;
}

void WallClock::Advance(double seconds) {
  // The double keeps fractions between frames: four steps of 0.25 add one second.
  if (time_) *time_ += seconds;
}

}  // namespace ostrel
