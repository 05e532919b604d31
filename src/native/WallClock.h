#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Singleton.h"

namespace ostrel {

// The device's calendar time and time zone. They are the machine's unless the instance has pinned them, so
// reading them needs no host:
//
//   WallClock clock;
//   clock.SetTime(1'700'000'000);
//   clock.SetUtcOffset(8 * 3600);
class WallClock : public Singleton<WallClock> {
 public:
  WallClock() : Singleton(this, "WallClock") {}

  // Unix time in seconds.
  static int64_t Now();

  // Seconds that local time is ahead of UTC at the given moment.
  static int UtcOffset(int64_t unix_time);
  static int UtcOffset() { return UtcOffset(Now()); }

  // A pinned clock stands still but for Advance, which the host calls with each frame's dt.
  void SetTime(double unix_time) { time_ = unix_time; }
  void Advance(double seconds);
  void SetUtcOffset(int seconds) { utc_offset_ = seconds; }

 private:
  std::optional<double> time_;
  std::optional<int> utc_offset_;
};

}  // namespace ostrel
