#pragma once

#include "client/systool/FrameClock.h"
#include "native/XCommon.h"

namespace ostrel {

// The seconds of each frame that the layout builder and the step pool share with all that ran before them.
inline constexpr double FRAME_BUDGET = 0.01;

inline bool IsFrameBudgetSpent() {
  return XCommon::getHighPrecisionTime() - HIGH_TIME_NOW >= FRAME_BUDGET;
}

}  // namespace ostrel
