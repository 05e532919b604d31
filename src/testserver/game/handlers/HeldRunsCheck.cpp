/*
 * Compares runs still held in memory with what the store recorded for them, and words the first
 * mismatch found, or returns nullopt when both sides agree. The daily records hold one server day
 * per key, which shapes the dungeon, guild boss, forbidden area and demon checks: a record of a
 * later day says nothing about an older run and is passed over, while a record of an earlier day
 * counts as zero for it. The tower and personal boss checks are given no day to compare.
 */
#include "testserver/game/handlers/HeldRunsCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "testserver/game/DailyCounts.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/TowerClimbs.h"

namespace ostrel::testserver {
namespace {

// A key's count as DailyCounts keeps it, {day, value} or {day, used} from before: its server day (-1 for
// none) and its value.
std::pair<int64_t, int64_t> KeptDailyCount(KeptRecords& counts, int64_t key) {
  const Json record = counts.Read(key).value_or(Json::Object());
  // A record that has both names is read by "value"; "used" serves only where "value" is null.
  return {KeptServerDay(record["day"].AsInt64(-1)),
          (record["value"].IsNull() ? record["used"] : record["value"]).AsInt64()};
}

}  // namespace

std::function<bool(int64_t)> LostWhileAway(Game& game) {
  // The returned function holds the game by reference, so the game must outlive it.
  return [&game](int64_t role_id) {
    const Session* session = game.SessionOf(static_cast<uint32_t>(role_id));
    // A role with no session counts as away, just like one whose session has not reached the
    // world.
    return session == nullptr || session->GetStage() != Stage::IN_WORLD;
  };
}

std::optional<std::string> TowerFightsDifference(const std::map<uint32_t, int>& floors, World& kept) {
  TowerClimbs climbs(kept);
  for (const auto& [role_id, floor] : floors) {
    // A role whose kept climb stands at 4 must be fighting floor 5; 4 or 6 is a difference.
    const int above = climbs.Of(role_id).current + 1;
    if (floor != above)
      return fmt::format("role_tower role_id {} floor fought: held {}, kept {}", role_id, floor, above);
  }
  return std::nullopt;
}

std::optional<std::string> DungeonEntriesDifference(const std::map<uint32_t, DungeonEntry>& entered,
                                                    World& kept) {
  KeptRecords entries(kept, "role_fuben_entries");
  for (const auto& [role_id, entry] : entered) {
    // As the dungeons keep a role's entries: {day, used: {dungeon: count}, sweep}.
    const Json record = entries.Read(role_id).value_or(Json::Object());
    const int64_t day = KeptServerDay(record["day"].AsInt64(-1));
    if (day > entry.day) continue;
    // For an entry of day 10, a record of day 9 gives 0 and so a difference, while one of day 11
    // was passed over above.
    const int64_t counted = day == entry.day ? record["used"][std::to_string(entry.fuben_id)].AsInt64() : 0;
    if (counted < 1)
      return fmt::format(
          "role_fuben_entries role_id {} entries of dungeon {} on day {}: held 1 visit, kept {}", role_id,
          entry.fuben_id, entry.day, counted);
  }
  return std::nullopt;
}

std::optional<std::string> GuildBossFightsDifference(const std::map<int32_t, std::vector<int64_t>>& days,
                                                     World& kept) {
  KeptRecords counts(kept, "guild_boss_days", "guild_id");
  for (const auto& [guild_id, opened] : days) {
    const auto [day, count] = KeptDailyCount(counts, guild_id);
    for (const int64_t opened_on : opened) {
      if (opened_on < day) continue;
      // A day is listed once per fight, so its repeats are the number held. With days {10, 10, 9}
      // and a record of day 10, day 9 is passed over and day 10 holds 2: a kept count of 2 or more
      // agrees, 1 does not. More may be kept than held, as finished fights stay counted.
      const int64_t held = std::ranges::count(opened, opened_on);
      const int64_t counted = opened_on == day ? count : 0;
      if (held > counted)
        return fmt::format("guild_boss_days guild_id {} fights of day {}: held {}, kept {}", guild_id,
                           opened_on, held, counted);
    }
  }
  return std::nullopt;
}

std::optional<std::string> GuildAreaFloorsDifference(const std::map<uint32_t, AreaFloor>& visits,
                                                     World& kept) {
  KeptRecords counts(kept, "role_guild_forbidden_floors");
  for (const auto& [role_id, visit] : visits) {
    const auto [day, count] = KeptDailyCount(counts, role_id);
    if (day > visit.day) continue;
    const int64_t cleared = day == visit.day ? count : 0;
    // A visit fighting floor 3 has cleared 2, or 3 once passed. A fresh visit on floor 1 has
    // cleared 0, which also agrees with a record from an earlier day.
    const int64_t held = visit.passed ? visit.floor : visit.floor - 1;
    if (cleared != held)
      return fmt::format("role_guild_forbidden_floors role_id {} floors cleared on day {}: held {}, kept {}",
                         role_id, visit.day, held, cleared);
  }
  return std::nullopt;
}

std::optional<std::string> GuildDemonsDifference(const std::map<int32_t, DemonDay>& fights, World& kept) {
  KeptRecords counts(kept, "guild_demon_days", "guild_id");
  for (const auto& [guild_id, fight] : fights) {
    const auto [day, count] = KeptDailyCount(counts, guild_id);
    if (day > fight.day) continue;
    // An unbeaten fight agrees with a missing count, so only a win has to be in the store.
    const bool beaten = day == fight.day && count > 0;
    if (beaten != fight.beaten)
      return fmt::format("guild_demon_days guild_id {} demon of day {}: held {}, kept {}", guild_id,
                         fight.day, fight.beaten ? "beaten" : "fought", beaten ? "beaten" : "fought");
  }
  return std::nullopt;
}

std::optional<std::string> PersonalBossesDifference(const std::map<uint32_t, std::vector<int>>& standing,
                                                    World& kept) {
  KeptRecords challenges(kept, "role_personal_bosses");
  for (const auto& [payer, bosses] : standing) {
    const Json used = challenges.Read(payer).value_or(Json::Object())["used"];
    for (const int boss_id : bosses) {
      // The bosses are keyed by their number as text, and the payer's record is searched, whoever
      // else may be fighting.
      const int64_t counted = used[std::to_string(boss_id)].AsInt64();
      if (counted < 1)
        return fmt::format("role_personal_bosses role_id {} challenges of boss {}: held 1 standing, kept {}",
                           payer, boss_id, counted);
    }
  }
  return std::nullopt;
}

}  // namespace ostrel::testserver
