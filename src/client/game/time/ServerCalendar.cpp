/*
 * Splits a Unix time into date, time of day and weekday for a given offset from UTC. `At` shifts
 * the time by the offset first and then works on whole days and the rest, so the device's own zone
 * plays no part.
 */
#include "client/game/time/ServerCalendar.h"

#include <string>

#include "client/Globals.h"
#include "engine/base/CivilDate.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
constexpr int HOUR = 3600;

// Floored division, so that moments before 1970 still fall on the right day.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

ServerCalendar ServerCalendar::At(int64_t unix_time, int utc_offset_seconds) {
  const int64_t local = unix_time + utc_offset_seconds;
  const int64_t days = FloorDiv(local, DAY);
  // Because the day is floored, the rest lies between 0 and 86399. A local time of -1 gives day -1
  // and 86399, which is 23:59:59 on Wednesday, 31 December 1969.
  const auto of_day = static_cast<int>(local - days * DAY);
  // 1970-01-01 was a Thursday.
  const auto weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
  const CivilDate date = CivilFromDays(days);
  return {.year = static_cast<int>(date.year),
          .month = date.month,
          .day = date.day,
          .hour = of_day / HOUR,
          .minute = of_day % HOUR / 60,
          .second = of_day % 60,
          .weekday = weekday};
}

int ServerCalendar::UtcOffsetSeconds() {
  const Json value = GLOBAL_CONFIG.param_list["server_utc_offset_hours"];
  if (!value.IsNumber()) return DEFAULT_UTC_OFFSET_HOURS * HOUR;
  const double hours = value.AsDouble();
  if (hours < -12 || hours > 14) {
    ErrorLog("[ServerCalendar] server_utc_offset_hours out of range: " + std::to_string(hours));
    return DEFAULT_UTC_OFFSET_HOURS * HOUR;
  }
  // Fractions of an hour are kept: 5.5 gives 19800 seconds.
  return static_cast<int>(hours * HOUR);
}

}  // namespace ostrel
