/*
 * Checks the server's clock against the weekdays and daily windows of an activity's table row, all
 * in seconds since midnight. The first window that holds the current second gives the end time.
 */
#include "testserver/game/handlers/ActivitySchedule.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// The table writes its numbers as numbers or as texts; -1 for neither.
int Number(const Json& value) {
  if (value.IsNumber()) return value.AsInt();
  const std::string text = value.AsString();
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text has to be a number: "12a" stops at the a and gives -1, which matches no
  // weekday.
  return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

}  // namespace

std::optional<int64_t> ActivityRunningUntil(World& world, int act_id) {
  const Json row = world.Table(ACTIVITY_TABLE)[std::to_string(act_id)];
  if (!row.IsObject()) return std::nullopt;
  const ServerClockTime now = ReadServerClock(world.Now());
  // The clock's Sunday is 0, which among the table's weekdays stands for every day, so it becomes
  // 7.
  const int weekday = now.weekday == 0 ? 7 : now.weekday;
  bool today = false;
  for (const Json& day : row["tOpenTime"]["weeks"].Items())
    today = today || Number(day) == 0 || Number(day) == weekday;
  if (!today) return std::nullopt;
  const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
  for (const Json& window : row["tOpenTime"]["times"].Items()) {
    // A window of 19, 30, 20, 0 runs from second 70200 up to, but not including, 72000.
    const int start = (Number(window.At(0)) * 60 + Number(window.At(1))) * 60;
    const int end = (Number(window.At(2)) * 60 + Number(window.At(3))) * 60;
    if (start >= 0 && start <= seconds && seconds < end) return now.midnight + end;
  }
  return std::nullopt;
}

}  // namespace ostrel::testserver
