#pragma once

namespace ostrel {

inline constexpr double FULL_PERCENT = 100;

// Keeps a percentage within 0 and `max`; one that is not a number (0 of 0) counts as 0.
constexpr double ClampPercent(double percent, double max = FULL_PERCENT) {
  return percent > max ? max : percent > 0 ? percent : 0;
}

}  // namespace ostrel
