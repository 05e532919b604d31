#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/eventkit/OnlineClock.h"
#include "engine/base/Json.h"

namespace ostrel {

// An event's online block as the server sends it, stamped with the device clock at its arrival.
struct OnlineBlock {
  uint32_t onlineTime = 0;         // Seconds online today when the server sent it...
  int64_t nowTime = 0;             // ...and the device clock when it arrived.
  std::vector<uint8_t> flag_list;  // Per step: 0 not claimed.

  OnlineClock Clock() const { return {.block_seconds = onlineTime, .stamp = nowTime}; }
  // The flag of step `index` (from 1); none for a step the block has no flag for.
  std::optional<uint8_t> Flag(int index) const {
    if (index < 1 || index > std::ssize(flag_list)) return std::nullopt;
    return flag_list[static_cast<size_t>(index - 1)];
  }
};

// An online step as a page draws it.
struct OnlineStepRow {
  int onlineTime = 0;
  std::vector<Json> award;
  int index = 0;              // From 1, in table order.
  int64_t nowOnlineTime = 0;  // At the count.
};

struct OnlineSteps {
  std::vector<OnlineStepRow> rows;
  int claimable = 0;  // The steps reached whose flag is 0: a step without a flag is not claimable.
};

// The rows of an event table's online steps (each with `onlineTime` and `award`), in table order, read at
// `device_now`.
template <class Step>
OnlineSteps CountOnlineSteps(const std::vector<Step>& steps, const OnlineBlock& block, int64_t device_now) {
  const int64_t seconds = block.Clock().SecondsAt(device_now);
  OnlineSteps counted;
  for (size_t k = 0; k < steps.size(); ++k) {
    const int index = static_cast<int>(k) + 1;
    if (steps[k].onlineTime <= seconds && block.Flag(index) == 0) ++counted.claimable;
    counted.rows.push_back({.onlineTime = steps[k].onlineTime,
                            .award = steps[k].award,
                            .index = index,
                            .nowOnlineTime = seconds});
  }
  return counted;
}

}  // namespace ostrel
