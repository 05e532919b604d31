/*
 * Reads the guild table's global and GXAward sections anew on every call and returns the amounts
 * by value, so a caller holds a snapshot of its own.
 */
#include "client/game/guild/pages/GuildDonateRule.h"

#include "client/game/guild/GuildData.h"

namespace ostrel {

GuildDonateRule GuildDonateRule::Read() {
  const Json config = GuildData::GetGuildCfg();
  const Json global = config["global"];
  const Json award = config["GXAward"];
  return {.donate_times = global["donateTimes"].AsInt64(),
          .coin_limit = global["coinLimit"].AsInt64(),
          .yb_limit = global["ybLimit"].AsInt64(),
          .guild_coin = award["guildCion"].AsInt64(),
          .exp = award["exp"].AsInt64(),
          .gx = award["gx"].AsInt64()};
}

}  // namespace ostrel
