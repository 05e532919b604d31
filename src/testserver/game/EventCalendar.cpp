/*
 * Works out whether a scheduled event is on at a given moment and, if so, from when to when.
 * RunNow takes the event's entry from the world's configuration and passes it with the clock and
 * the opening and merge days to RunAt, which picks the day-count or the yearly-date rule.
 * EachServerSecond is the separate driver that lets a feature look at the calendar once a second
 * from the game's tick.
 */
#include "testserver/game/EventCalendar.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "engine/base/CivilDate.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;

// The server's calendar counts its days from the mini-time base, a midnight of its time zone.
const int64_t BASE_DAYS = DaysFromCivil(2010, 1, 1);

// Counts whole days from the base date and adds them to the base midnight, so 2 January 2010 is
// MINI_TIME_BASE + 86400.
int64_t MidnightOf(int64_t year, int64_t month, int64_t day) {
  return (DaysFromCivil(year, month, day) - BASE_DAYS) * DAY + MINI_TIME_BASE;
}

int64_t YearOf(int64_t unix_time) {
  const int64_t since = unix_time - MINI_TIME_BASE;
  // Rounds down for moments before the base too: one second before it gives day -1, in 2009, where
  // plain division would give day 0, in 2010.
  const int64_t days = since >= 0 ? since / DAY : -((-since + DAY - 1) / DAY);
  return CivilFromDays(days + BASE_DAYS).year;
}

// [first, last] whole days from the midnight of day 1.
std::optional<EventRun> DaysRun(const Json& days, int64_t now, int64_t day_one) {
  const std::vector<int64_t> span = NumbersOf(days);
  if (span.size() != 2 || span[0] < 1 || span[1] < span[0]) {
    Log("a schedule's days are not [first, last]:", days.Dump());
    return std::nullopt;
  }
  // The end is the midnight after the last day: [2, 3] runs from one day after day_one up to three
  // days after it, which is two whole days.
  const EventRun run{.start = day_one + (span[0] - 1) * DAY, .end = day_one + span[1] * DAY};
  if (now < run.start || now >= run.end) return std::nullopt;
  return run;
}

// A yearly span of dates: this year's run, or last year's when it crosses the new year into now.
std::optional<EventRun> DatesRun(const Json& dates, int64_t now) {
  const std::vector<int64_t> from = NumbersOf(dates.At(0));
  const std::vector<int64_t> to = NumbersOf(dates.At(1));
  const auto is_date = [](const std::vector<int64_t>& date) {
    return date.size() == 2 && date[0] >= 1 && date[0] <= 12 && date[1] >= 1 && date[1] <= 31;
  };
  if (dates.Size() != 2 || !is_date(from) || !is_date(to)) {
    Log("a schedule's dates are not [[month, day], [month, day]]:", dates.Dump());
    return std::nullopt;
  }
  // Month and day are compared as one number: from 25 December to 5 January is 105 < 1225, so the
  // span ends in the following year.
  const bool crosses = to[0] * 100 + to[1] < from[0] * 100 + from[1];
  const int64_t year = YearOf(now);
  // On 3 January 2024 that span's 2024 run has not begun, but the 2023 run lasts until the
  // midnight that starts 6 January 2024 and holds now. A span within one year can only match in
  // the first pass.
  for (const int64_t first_year : {year, year - 1}) {
    const EventRun run{.start = MidnightOf(first_year, from[0], from[1]),
                       .end = MidnightOf(first_year + (crosses ? 1 : 0), to[0], to[1]) + DAY};
    if (now >= run.start && now < run.end) return run;
  }
  return std::nullopt;
}

}  // namespace

std::optional<EventRun> EventCalendar::RunAt(const Json& entry, int64_t now, int64_t open_day_one,
                                             int64_t merge_day_one) {
  std::optional<EventRun> run;
  if (entry.Has("open_days")) {
    run = DaysRun(entry["open_days"], now, open_day_one);
  } else if (entry.Has("merge_days")) {
    // A merge_day_one of 0 means the world is not merged, so the entry has no run.
    if (merge_day_one != 0) run = DaysRun(entry["merge_days"], now, merge_day_one);
  } else if (entry.Has("dates")) {
    run = DatesRun(entry["dates"], now);
  }
  if (run) run->settings = entry;
  return run;
}

std::optional<EventRun> EventCalendar::RunNow(std::string_view event) const {
  const Json entry = world_.Config()["event_calendar"][std::string(event)];
  if (!entry.IsObject()) return std::nullopt;
  const int merge_day = world_.CombinedServerDay();
  return RunAt(entry, world_.Now(), world_.FirstDayStart(world_.OpenServerDay()),
               merge_day > 0 ? world_.FirstDayStart(merge_day) : 0);
}

void EachServerSecond(Game& game, std::function<void()> follow) {
  // Shared because the tick's lambda is not mutable yet must remember the last second between
  // calls.
  const auto last = std::make_shared<int64_t>(0);
  game.ticked
      .Connect([&world = game.world, last, follow = std::move(follow)](int64_t) {
        const int64_t now = world.Now();
        if (now == *last) return;
        *last = now;
        // A store that cannot take a change of the calendar leaves it to the next second.
        try {
          // The second is already marked as seen, so a follow that throws is called again in the
          // next new second, not at the next tick.
          follow();
        } catch (const std::exception& error) {
          Log("the calendar's change is not kept:", error.what());
        }
      })
      .Detach();
}

}  // namespace ostrel::testserver
