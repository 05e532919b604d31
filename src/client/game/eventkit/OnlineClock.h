#pragma once

#include <algorithm>
#include <cstdint>

#include "native/WallClock.h"

namespace ostrel {

// The device's wall clock in Unix seconds, which stamps and reads online blocks.
inline int64_t DeviceNow() {
  return WallClock::Now();
}

// Online time as an online block gives it: the seconds online today when the server sent the block, and the
// device clock when it arrived. A reading adds the seconds since then on the same device clock, so the
// count never depends on how far the device's clock is from the server's.
struct OnlineClock {
  int64_t block_seconds = 0;
  int64_t stamp = 0;  // Device Unix seconds at the block's arrival.

  // A clock set back since the stamp counts no time back.
  int64_t SecondsAt(int64_t device_now) const {
    return block_seconds + std::max<int64_t>(device_now - stamp, 0);
  }
};

}  // namespace ostrel
