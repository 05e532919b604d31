#pragma once

// The bytes that the process's heap holds now, and the slope of a series of looks at it, for the
// benchmarks of a steady state: what a process holds after its warm-up must not grow with time.

#include <malloc.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "soak/MemorySlope.h"

#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_HELD_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_HELD_BY_SANITIZER 1
#endif
#endif
#ifdef OSTREL_HELD_BY_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace ostrel::bench {

// What malloc, and new over it, has given out and not got back, of every thread.
inline int64_t HeldBytes() {
#ifdef OSTREL_HELD_BY_SANITIZER
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

// Looks at the held bytes at moments of a run's own clock (its minutes of play), and fits a line through
// them: its slope is the bytes that the run holds more each minute.
class HeldBytesTrace {
 public:
  void Look(double minute) { samples_.push_back({minute, HeldBytes() / 1024}); }

  // Bytes a minute by a least-squares line through the looks from `from_minute`; nothing with fewer than
  // three of them.
  std::optional<double> BytesPerMinute(double from_minute) const {
    const auto fit = soak::FitMemory(samples_, from_minute, 3);
    if (!fit || fit->to_minute <= fit->from_minute) return std::nullopt;
    return (fit->last_mib - fit->first_mib) * 1024 * 1024 / (fit->to_minute - fit->from_minute);
  }
  double LastMiB() const { return samples_.empty() ? 0 : static_cast<double>(samples_.back().kib) / 1024; }

 private:
  std::vector<soak::MemorySample> samples_;
};

}  // namespace ostrel::bench
