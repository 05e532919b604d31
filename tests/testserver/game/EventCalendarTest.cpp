// The world's calendar of events: runs by the server's days from its opening or its merge, and by yearly
// dates of its time zone, a span across the new year included.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/CommonReader.h"
#include "support/LogCapture.h"
#include "testserver/game/EventCalendar.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t OPENING = 1767196800;  // 2026-01-01 00:00 at UTC+8, day 1.

// One entry of the calendar, the moment it is asked about and the run expected then. A
// merge_day_one of 0 stands for a world never merged; otherwise it is the midnight that begins day
// 1 of the merge.
struct Case {
  const char* what;
  const char* entry;
  int64_t now;
  int64_t merge_day_one;
  // Start and end in seconds, the end being the first midnight after the run; nullopt when no run
  // holds at that moment.
  std::optional<std::pair<int64_t, int64_t>> run;
};

TEST(EventCalendarTest, ARunHoldsItsWholeDaysAndNothingElse) {
  test::LogCapture log;
  // Day 1 is January 1, so 363 days later is day 364 of a 365-day year, December 30.
  const int64_t dec_30_2026 = OPENING + 363 * DAY;
  // The dates run from December 30 through January 3, five whole days, so the run ends at the
  // midnight that begins January 4.
  const int64_t jan_4_2027 = dec_30_2026 + 5 * DAY;
  // Both ends of a span are included: days 2 to 4 start one day after the opening and end four
  // days after it. The two rows around the new year expect the same run, whether asked from
  // December or from January. Reversed days and a month 13 give no run.
  const std::vector<Case> cases = {
      {"before its first day", R"({"open_days": [2, 4]})", OPENING + DAY - 1, 0, std::nullopt},
      {"at its first midnight", R"({"open_days": [2, 4]})", OPENING + DAY, 0,
       std::pair{OPENING + DAY, OPENING + 4 * DAY}},
      {"on its last second", R"({"open_days": [2, 4]})", OPENING + 4 * DAY - 1, 0,
       std::pair{OPENING + DAY, OPENING + 4 * DAY}},
      {"after it", R"({"open_days": [2, 4]})", OPENING + 4 * DAY, 0, std::nullopt},
      {"a world never merged", R"({"merge_days": [1, 5]})", OPENING + DAY, 0, std::nullopt},
      {"a merged world", R"({"merge_days": [1, 5]})", OPENING + 6 * DAY, OPENING + 5 * DAY,
       std::pair{OPENING + 5 * DAY, OPENING + 10 * DAY}},
      {"dates before the new year", R"({"dates": [[12, 30], [1, 3]]})", dec_30_2026 + 3600, 0,
       std::pair{dec_30_2026, jan_4_2027}},
      {"dates after the new year", R"({"dates": [[12, 30], [1, 3]]})", jan_4_2027 - 1, 0,
       std::pair{dec_30_2026, jan_4_2027}},
      {"a year later", R"({"dates": [[12, 30], [1, 3]]})", dec_30_2026 + 365 * DAY, 0,
       std::pair{dec_30_2026 + 365 * DAY, jan_4_2027 + 365 * DAY}},
      {"outside the dates", R"({"dates": [[12, 30], [1, 3]]})", jan_4_2027, 0, std::nullopt},
      {"days turned round", R"({"open_days": [4, 2]})", OPENING + 2 * DAY, 0, std::nullopt},
      {"a date that is none", R"({"dates": [[13, 1], [1, 3]]})", jan_4_2027 - 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<EventRun> run =
        EventCalendar::RunAt(*Json::Parse(c.entry), c.now, OPENING, c.merge_day_one);
    // Stops at a mismatch, so the next line reads the expected run only when there is one.
    ASSERT_EQ(run.has_value(), c.run.has_value()) << c.what;
    if (run) EXPECT_EQ(std::pair(run->start, run->end), *c.run) << c.what;
  }
}

}  // namespace
}  // namespace ostrel::testserver
