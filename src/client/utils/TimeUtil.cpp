/*
 * Splits durations into units and writes them as text, and turns moments into calendar fields.
 * Durations pass through Format2TableDHMS, which settles fractions, negative values and values out
 * of range for all formatters. The calendar functions add a zone offset to the moment and read the
 * sum as if it were UTC; they differ in whose offset they add.
 */
#include "client/utils/TimeUtil.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "client/config/Language.h"
#include "client/game/time/ServerCalendar.h"
#include "engine/base/Text.h"
#include "native/WallClock.h"

namespace ostrel::TimeUtil {
namespace {

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int HOURS_PER_DAY = 24;
constexpr int DAY = HOURS_PER_DAY * HOUR;
constexpr int MONTH_DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int FEBRUARY = 2;

std::string ClockText(int64_t hour, int min, int sec) {
  return fmt::format("{:02}:{:02}:{:02}", hour, min, sec);
}

std::string WithUnit(int64_t count, const char* unit) {
  return std::to_string(count) + Language::Text("Common", "TimeList", unit);
}

// Once a unit is written the smaller ones follow even at 0, so 3600 gives one hour and 0 minutes.
// Less than a minute gives an empty text.
std::string DaysToMinutes(const Duration& duration) {
  std::string text;
  if (duration.day > 0) text += WithUnit(duration.day, "d");
  if (duration.hour > 0 || !text.empty()) text += WithUnit(duration.hour, "h");
  if (duration.min > 0 || !text.empty()) text += WithUnit(duration.min, "min");
  return text;
}

}  // namespace

std::string FormatSecond(double time, int model) {
  if (time <= 0 && model != MODEL_MS && model != MODEL_HMS) return "";
  const auto [day, hour, min, s] = Format2TableDHMS(time);
  // Days are folded into the hours: 90125 seconds are 1 day, 1 hour, 2 minutes and 5 seconds,
  // hence "25:02:05", while MODEL_MS gives "02:05".
  return model == MODEL_MS ? fmt::format("{:02}:{:02}", min, s)
                           : ClockText(day * HOURS_PER_DAY + hour, min, s);
}

std::string FormatSecond2HMS(double time) {
  return FormatSecond(time, MODEL_HMS);
}

std::string FormatSecond2MS(double time) {
  return FormatSecond(time, MODEL_MS);
}

Duration Format2TableDHMS(double time) {
  const int64_t seconds = std::max<int64_t>(ToInt64(time).value_or(0), 0);
  const auto of_day = static_cast<int>(seconds % DAY);
  return {seconds / DAY, of_day / HOUR, of_day % HOUR / MINUTE, of_day % MINUTE};
}

Duration Format2TableDHM(double time) {
  Duration duration = Format2TableDHMS(time);
  duration.s = 0;
  return duration;
}

std::string FormatSecond2Str(double time) {
  const Duration duration = Format2TableDHMS(time);
  return DaysToMinutes(duration) + WithUnit(duration.s, "s");
}

std::string FormatMinStr(double time, bool isCeil) {
  Duration duration = Format2TableDHM(time);
  if (isCeil) ++duration.min;
  return DaysToMinutes(duration);
}

std::tm LocalTime(int64_t unix_time) {
  // The year of a later or earlier moment does not fit the fields.
  constexpr int64_t LIMIT = int64_t{1} << 55;
  // Keeps the addition of the offset from overflowing and the year, a little over a billion at the
  // limit, within an int.
  const int64_t moment = std::clamp(unix_time, -LIMIT, LIMIT);
  const std::time_t local_time = moment + WallClock::UtcOffset(moment);
  std::tm fields{};
  gmtime_r(&local_time, &fields);
  return fields;
}

std::tm ServerLocalTime(int64_t unix_time) {
  constexpr int64_t LIMIT = int64_t{1} << 55;
  const int64_t moment = std::clamp(unix_time, -LIMIT, LIMIT);
  const std::time_t local_time = moment + ServerCalendar::UtcOffsetSeconds();
  std::tm fields{};
  gmtime_r(&local_time, &fields);
  return fields;
}

int64_t LocalMidnight(int64_t unix_time) {
  constexpr int64_t DAY = 86400;
  const int64_t local = unix_time + WallClock::UtcOffset(unix_time);
  // The double remainder rounds down before 1970 too: for -1 it is 86399, which leads to -86400
  // and not to 0.
  const int64_t local_midnight = local - (local % DAY + DAY) % DAY;
  // The first offset only finds a moment near midnight; the offset in force there gives the
  // answer. If the clocks went from +1 to +2 hours at 02:00, then at noon the guess falls at 23:00
  // of the day before, where +1 still holds, and the result is the true midnight.
  const int64_t guess = local_midnight - WallClock::UtcOffset(unix_time);
  return local_midnight - WallClock::UtcOffset(guess);
}

std::string FormatTable2HMS(const std::tm& time_tab) {
  return ClockText(time_tab.tm_hour, time_tab.tm_min, time_tab.tm_sec);
}

int GetMonthDay(int year, int month) {
  if (month < 1 || month > std::ssize(MONTH_DAYS)) return 0;
  const bool is_leap_year = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return MONTH_DAYS[month - 1] + (month == FEBRUARY && is_leap_year ? 1 : 0);
}

}  // namespace ostrel::TimeUtil
