#include "client/game/time/ServerCalendar.h"

#include <string>

#include "client/Globals.h"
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

// The civil date of a day counted from 1970-01-01 (H. Hinnant's days-to-civil).
void CivilFromDays(int64_t days, ServerCalendar& calendar) {
  const int64_t shifted = days + 719468;
  const int64_t era = FloorDiv(shifted, 146097);
  const int64_t of_era = shifted - era * 146097;
  const int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  calendar.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  calendar.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  calendar.year = static_cast<int>(year_of_era + era * 400 + (calendar.month <= 2 ? 1 : 0));
}

}  // namespace

ServerCalendar ServerCalendar::At(int64_t unix_time, int utc_offset_seconds) {
  const int64_t local = unix_time + utc_offset_seconds;
  const int64_t days = FloorDiv(local, DAY);
  const auto of_day = static_cast<int>(local - days * DAY);
  // 1970-01-01 was a Thursday.
  const auto weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
  ServerCalendar calendar{
      .hour = of_day / HOUR, .minute = of_day % HOUR / 60, .second = of_day % 60, .weekday = weekday};
  CivilFromDays(days, calendar);
  return calendar;
}

int ServerCalendar::UtcOffsetSeconds() {
  const Json value = GLOBAL_CONFIG.param_list["server_utc_offset_hours"];
  if (!value.IsNumber()) return DEFAULT_UTC_OFFSET_HOURS * HOUR;
  const double hours = value.AsDouble();
  if (hours < -12 || hours > 14) {
    ErrorLog("[ServerCalendar] server_utc_offset_hours out of range: " + std::to_string(hours));
    return DEFAULT_UTC_OFFSET_HOURS * HOUR;
  }
  return static_cast<int>(hours * HOUR);
}

}  // namespace ostrel
