/*
 * Turns the two ballot counters into percentages on each call, so no share is stored that could go
 * stale.
 */
#include "client/game/worship/WorshipData.h"

namespace ostrel {
namespace {

double Share(uint32_t part, uint32_t other) {
  // Summed as doubles, since two large uint32_t counts could wrap.
  const double total = static_cast<double>(part) + static_cast<double>(other);
  return total > 0 ? static_cast<double>(part) * 100 / total : 0;
}

}  // namespace

double WorshipData::GetSupportShare() const {
  return Share(state_.support_vote_num, state_.oppose_vote_num);
}

double WorshipData::GetOpposeShare() const {
  return Share(state_.oppose_vote_num, state_.support_vote_num);
}

}  // namespace ostrel
