#pragma once

// The one rule of the counts that renew each day: a day of the server is counted from midnight of the
// server's own time zone (`ReadServerClock`), never from a UTC midnight.

#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"

namespace ostrel::testserver {

// The server day of a moment: the whole days since the base of mini times (itself a midnight of the
// server's zone), so that two moments share a day exactly when they share the server's midnight.
constexpr int64_t ServerDayOf(int64_t unix_time) {
  return (ReadServerClock(unix_time).midnight - MINI_TIME_BASE) / 86400;
}

// The server day of the world's clock now: the day every daily count of the server is kept under.
inline int64_t ServerToday(const World& world) {
  return ServerDayOf(world.Now());
}

// A server day as a feature's own record keeps it. Records kept before the days were counted so keep the
// midnight of their day (unix seconds, never below the mini-time base, where a day's number since that base
// stays far beneath it); such a midnight reads as its day. 0, a record that has kept no day yet, stays 0.
constexpr int64_t KeptServerDay(int64_t kept) {
  return kept >= MINI_TIME_BASE ? ServerDayOf(kept) : kept;
}

// One count of each role's (or guild's, by the table's key) for the server's day (the exchanges left, the
// coins given, ...), kept in a table of its own: a count kept on an earlier day reads as the fresh count, so
// the count renews at the server's midnight without any pass over the keys.
class DailyCounts {
 public:
  // `table` has the columns of a `KeptRecords` table; `fresh` is the count of a day on which none is kept.
  DailyCounts(World& world, std::string table, int64_t fresh, std::string key_column = "role_id")
      : world_(world), fresh_(fresh), counts_(world, std::move(table), {}, std::move(key_column)) {}

  // The key's count of the server's day now.
  int64_t Of(int64_t key) {
    const Count& kept = counts_.Of(key);
    return kept.day == Today() ? kept.value : fresh_;
  }
  // Keeps `value` as the key's count of today; false, logged, when the store cannot take it.
  bool Keep(int64_t key, int64_t value) { return counts_.Keep(key, {.day = Today(), .value = value}); }

 private:
  // Kept as {day, value}. A feature's own record of a count, kept before the feature kept it here, is
  // {day, used}, its day the midnight of the server day (KeptServerDay); a record without a day is of none.
  struct Count {
    int64_t day = -1;
    int64_t value = 0;

    Json ToJson() const { return Json::Object({{"day", day}, {"value", value}}); }
    static Count FromJson(const Json& record) {
      const Json& value = record["value"].IsNull() ? record["used"] : record["value"];
      return {.day = KeptServerDay(record["day"].AsInt64(-1)), .value = value.AsInt64()};
    }
  };

  int64_t Today() const { return ServerDayOf(world_.Now()); }

  World& world_;
  int64_t fresh_;
  KeptStates<Count> counts_;
};

}  // namespace ostrel::testserver
