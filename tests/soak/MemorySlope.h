#pragma once

// How the soak judges a process's memory: by the slope of a least-squares line through its resident memory
// sampled once a minute of its life, from the end of its warm-up on; so one high or low look at either end
// does not decide it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostrel::soak {

// A process's resident memory at one minute of its life.
struct MemorySample {
  double minute = 0;  // Since the process started.
  int64_t kib = 0;
};

// The fit of the samples taken from `from_minute` on.
struct MemorySlope {
  double percent_per_minute = 0;  // The line's slope, in % a minute of its value at the first sample.
  double first_mib = 0;           // The line at the first and the last sample used.
  double last_mib = 0;
  double from_minute = 0;  // The minutes of the first and the last sample used.
  double to_minute = 0;
  int samples = 0;
};

// The fit, or nothing when fewer than `min_samples` (at least two) were taken from `from_minute` on, or a
// process that was gone (0 KiB) was sampled.
std::optional<MemorySlope> FitMemory(std::span<const MemorySample> samples, double from_minute,
                                     int min_samples);

// One process's samples, taken once a minute of its life; its size is the minutes the process lived.
class MemoryTrace {
 public:
  explicit MemoryTrace(int64_t started_at_us) : started_at_us_(started_at_us) {}

  // Whether a new minute of the process's life has begun since the last sample.
  bool IsDue(int64_t now_us) const;
  void Add(int64_t now_us, int64_t kib);
  int64_t StartedAtUs() const { return started_at_us_; }
  const std::vector<MemorySample>& Samples() const { return samples_; }
  // "10 min 31.2 MiB, 11 min 31.3 MiB, ..."
  std::string Text() const;

 private:
  int64_t started_at_us_;
  std::vector<MemorySample> samples_;
};

}  // namespace ostrel::soak
