#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Durations and moments as texts. Times are in seconds; fractions are dropped and a negative duration is 0.
namespace ostrel::TimeUtil {

// The models of FormatSecond.
inline constexpr int MODEL_MS = 2;   // "02:05"; the hours are left out.
inline constexpr int MODEL_HMS = 3;  // "25:02:05".

// Any other model is MODEL_HMS, except that it answers "" when no time is left.
std::string FormatSecond(double time, int model = 0);
std::string FormatSecond2HMS(double time);
std::string FormatSecond2MS(double time);

struct Duration {
  int64_t day = 0;
  int hour = 0;
  int min = 0;
  int s = 0;

  bool operator==(const Duration&) const = default;
};

Duration Format2TableDHMS(double time);
Duration Format2TableDHM(double time);  // With `s` at 0.

// "1天0时2分5秒", from the first unit that is not 0.
std::string FormatSecond2Str(double time);

// The same without seconds. `isCeil` adds a minute whatever the seconds are, so a countdown never shows 0.
std::string FormatMinStr(double time, bool isCeil = false);

// The calendar fields of a moment in the device's time zone.
std::tm LocalTime(int64_t unix_time);

// The calendar fields of a moment in the game server's zone, in which every time the game shows is told, so
// that a date, a clock and the server's day always agree whatever zone the device is set to.
std::tm ServerLocalTime(int64_t unix_time);

// The moment at which the device's local day of `unix_time` began. The offset at that midnight may differ from
// the one at the moment itself, on a day when the clocks change.
int64_t LocalMidnight(int64_t unix_time);

// The time of day of such fields: "07:05:09".
std::string FormatTable2HMS(const std::tm& time_tab);

// The days of a month counted from 1; 0 when there is no such month.
int GetMonthDay(int year, int month);

}  // namespace ostrel::TimeUtil
