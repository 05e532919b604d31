#pragma once

// The daily donation allowance of the guild table's global and GXAward sections, shared by the build and
// the depot pages. Amounts are bind coins unless said otherwise; a missing value reads 0.

#include <cstdint>

namespace ostrel {

struct GuildDonateRule {
  int64_t donate_times = 0;  // Units a day.
  int64_t coin_limit = 0;    // Bind coins a unit.
  int64_t yb_limit = 0;      // Gold a unit.
  int64_t guild_coin = 0;    // Funds a unit brings.
  int64_t exp = 0;           // Guild experience a unit brings.
  int64_t gx = 0;            // Contribution a unit brings.

  static GuildDonateRule Read();

  int64_t Allowance() const { return donate_times * coin_limit; }
  // What is left of today's allowance after `today_donated`; below 0 when more was given.
  int64_t Remaining(int64_t today_donated) const { return Allowance() - today_donated; }
  // Bind coins one piece of gold counts as.
  int64_t GoldWorth() const { return yb_limit > 0 ? coin_limit / yb_limit : 0; }
};

}  // namespace ostrel
