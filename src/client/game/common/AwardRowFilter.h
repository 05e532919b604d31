#pragma once

#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// Which rows of a table's award list a role sees. A row may name the profession (`job`) and the sex (`sex`)
// it is meant for; the tables differ in how they say "any": each reader names its rule.
struct AwardRowRule {
  enum class Job {
    ANY,            // Not filtered.
    WHOLE,          // Absent, or the role's whole profession value.
    WHOLE_OR_ZERO,  // Absent, 0, or the role's whole profession value.
    BASE,           // Absent, or the role's base profession (the value modulo 10).
  };
  enum class Sex {
    ANY,                 // Not filtered.
    EXACT,               // Absent, or the role's sex.
    EXACT_OR_MINUS_ONE,  // Absent, -1, or the role's sex.
  };

  Job job = Job::ANY;
  Sex sex = Sex::ANY;
  bool needs_id = false;  // A row without an `id` is left out.
};

// The shared reward lists (also the daily recharge's grades).
inline constexpr AwardRowRule REWARD_LIST_RULE{AwardRowRule::Job::WHOLE,
                                               AwardRowRule::Sex::EXACT_OR_MINUS_ONE};
// The VIP level gifts and the level-up gift.
inline constexpr AwardRowRule VIP_GIFT_RULE{AwardRowRule::Job::WHOLE_OR_ZERO,
                                            AwardRowRule::Sex::EXACT_OR_MINUS_ONE};
inline constexpr AwardRowRule LEVEL_GIFT_RULE = VIP_GIFT_RULE;
// The first-recharge reward.
inline constexpr AwardRowRule FIRST_RECHARGE_RULE{AwardRowRule::Job::BASE, AwardRowRule::Sex::EXACT, true};

// The role an award list is filtered for.
struct AwardRole {
  int prof = 0;
  int sex = 0;

  static AwardRole MainRole();  // From the main role's ACTOR_PROF and ACTOR_SEX.
};

bool AwardRowFits(const Json& row, const AwardRowRule& rule, const AwardRole& role);
// The rows of a list that fit, in order; rows that are not objects are left out.
std::vector<Json> FilterAwardRows(const Json& rows, const AwardRowRule& rule, const AwardRole& role);

}  // namespace ostrel
