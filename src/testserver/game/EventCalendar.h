#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel::testserver {

class Game;
class World;

// One run of a timed event: from `start` up to `end` (Unix seconds, the end left out), with what the world
// file says of it besides its days (open flags, a theme).
struct EventRun {
  int64_t start = 0;
  int64_t end = 0;
  Json settings;
};

// The operating events as the world file's "event_calendar" schedules them, each under its name by one of:
// "open_days": [first, last], days of the server counted from its opening as day 1; "merge_days": [first,
// last], days counted from its merge, on a merged world only; "dates": [[month, day], [month, day]], dates of
// the server's time zone that come back every year (a span may cross the new year). Both ends are whole days
// of the event, which starts at the first one's midnight.
class EventCalendar {
 public:
  explicit EventCalendar(const World& world) : world_(world) {}

  // The run of `event` that holds the server's clock now, or nothing (also for an event not scheduled).
  std::optional<EventRun> RunNow(std::string_view event) const;
  // The run of a schedule entry that holds `now`.
  static std::optional<EventRun> RunAt(const Json& entry, int64_t now, int64_t open_day_one,
                                       int64_t merge_day_one);

 private:
  const World& world_;
};

// Calls `follow` at the first turn of the game's loop in each new second of the server's clock, for a feature
// that starts, ends or counts on the calendar.
void EachServerSecond(Game& game, std::function<void()> follow);

}  // namespace ostrel::testserver
