/*
 * Fits a least-squares line through a process's memory samples and reports its slope as a share of
 * its starting height. MemoryTrace gathers the samples, one for each minute, and FitMemory takes
 * two passes over them: the first finds the means, the second the slope around them.
 */
#include "MemorySlope.h"

#include <fmt/core.h>

#include <algorithm>

namespace ostrel::soak {

constexpr double KIB_PER_MIB = 1024;
constexpr double US_PER_MINUTE = 60e6;

std::optional<MemorySlope> FitMemory(std::span<const MemorySample> samples, double from_minute,
                                     int min_samples) {
  double sum_x = 0;
  double sum_y = 0;
  int count = 0;
  MemorySlope fit;
  for (const MemorySample& sample : samples) {
    if (sample.minute < from_minute) continue;
    // Tested after the warm-up filter, so a zero before from_minute does not stop the fit.
    if (sample.kib <= 0) return std::nullopt;
    if (count == 0) fit.from_minute = sample.minute;
    fit.to_minute = sample.minute;
    sum_x += sample.minute;
    sum_y += static_cast<double>(sample.kib);
    ++count;
  }
  // The floor of two also keeps the divisions below from a count of zero.
  if (count < std::max(min_samples, 2)) return std::nullopt;
  const double mean_x = sum_x / count;
  const double mean_y = sum_y / count;
  double sxx = 0;
  double sxy = 0;
  for (const MemorySample& sample : samples) {
    if (sample.minute < from_minute) continue;
    sxx += (sample.minute - mean_x) * (sample.minute - mean_x);
    sxy += (sample.minute - mean_x) * (static_cast<double>(sample.kib) - mean_y);
  }
  if (sxx <= 0) return std::nullopt;  // All at one minute.
  const double slope = sxy / sxx;
  // The base is the line's height at the first minute, not the sample itself, so one odd first
  // sample does not set the percentage.
  const double first = mean_y + slope * (fit.from_minute - mean_x);
  if (first <= 0) return std::nullopt;
  fit.first_mib = first / KIB_PER_MIB;
  fit.last_mib = (mean_y + slope * (fit.to_minute - mean_x)) / KIB_PER_MIB;
  fit.percent_per_minute = 100 * slope / first;
  fit.samples = count;
  return fit;
}

bool MemoryTrace::IsDue(int64_t now_us) const {
  // With three samples held, the next is due from minute 3 on; a late one does not push back those
  // after it.
  return static_cast<double>(now_us - started_at_us_) >= static_cast<double>(samples_.size()) * US_PER_MINUTE;
}

void MemoryTrace::Add(int64_t now_us, int64_t kib) {
  samples_.push_back({static_cast<double>(now_us - started_at_us_) / US_PER_MINUTE, kib});
}

std::string MemoryTrace::Text() const {
  std::string text;
  for (const MemorySample& sample : samples_)
    text += fmt::format("{}{:.0f} min {:.1f} MiB", text.empty() ? "" : ", ", sample.minute,
                        static_cast<double>(sample.kib) / KIB_PER_MIB);
  return text;
}

}  // namespace ostrel::soak
