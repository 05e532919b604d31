/*
 * Turns ballots and totals into text and looks for the first place where two sets of worship data
 * disagree, the ballots before the totals.
 */
#include "testserver/game/handlers/WorshipCheck.h"

#include <fmt/format.h>

#include "testserver/game/MemoryCheck.h"

namespace ostrel::testserver {
namespace {

// Only the fields printed here are compared, so a field missing from this text can differ
// unnoticed.
std::string Text(const WorshipBallot& ballot) {
  return fmt::format("star {} votes {} day {}", ballot.star_num, ballot.vote_count, ballot.day);
}

std::string Text(const WorshipTotals& totals) {
  return fmt::format("support {} oppose {} drawn {} on day {} castellan {}", totals.support, totals.oppose,
                     totals.drawn, totals.drawn_day, totals.castellan);
}

}  // namespace

std::optional<std::string> WorshipDifference(const KeptWorship& held, const KeptWorship& kept) {
  for (const auto& [role_id, ballot] : held.ballots) {
    const std::string name = fmt::format("worship ballot of role {}", role_id);
    const auto read = kept.ballots.find(role_id);
    if (read == kept.ballots.end()) return name + " is held but not kept";
    if (auto difference = HeldDifference(name, Text(ballot), Text(read->second))) return difference;
  }
  // The loop above walks the held ballots alone, so a role found only among the kept ones needs
  // this second pass.
  for (const auto& [role_id, ballot] : kept.ballots)
    if (!held.ballots.contains(role_id))
      return fmt::format("worship ballot of role {} is kept but not held", role_id);
  return HeldDifference("worship totals", Text(held.totals), Text(kept.totals));
}

}  // namespace ostrel::testserver
