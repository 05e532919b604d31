/*
 * Turns counted online steps into claim rows in the same order, matching each step to its flag by
 * index.
 */
#include "client/game/eventkit/OnlineClaimRows.h"

namespace ostrel {

std::vector<ClaimRow> OnlineClaimRows(const std::vector<OnlineStepRow>& steps, const OnlineBlock* block,
                                      const std::function<std::string(int index)>& picture,
                                      const std::function<void(int index)>& claim) {
  std::vector<ClaimRow> rows;
  for (const OnlineStepRow& step : steps) {
    // Empty without a block or flag, and an empty optional differs from 0: with flags {0, 1}, step
    // 3 counts as taken.
    const std::optional<uint8_t> flag = block != nullptr ? block->Flag(step.index) : std::nullopt;
    const int index = step.index;
    rows.push_back({.index = index,
                    .award = step.award,
                    .state = StateOf(step.nowOnlineTime >= step.onlineTime, flag != 0),
                    .picture = picture(index),
                    .press = [claim, index] { claim(index); }});
  }
  return rows;
}

}  // namespace ostrel
