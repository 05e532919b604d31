/*
 * Checks how seconds become clock texts, split durations and texts with units, and how calendar
 * helpers treat time zones and leap years. The tables put ordinary values beside zero, negative
 * and very large ones.
 */
#include "client/utils/TimeUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "native/WallClock.h"
#include "support/TestHost.h"

namespace ostrel::TimeUtil {
namespace {

TEST(TimeUtilTest, WritesClockTexts) {
  // Fractions are dropped and hours do not wrap at 24; the short form leaves hours out. The plain
  // form is empty for zero and below, but 0.5 still counts as time left.
  const struct {
    double time;
    const char *ms, *hms, *plain;
  } cases[] = {{3725.9, "02:05", "01:02:05", "01:02:05"},
               {25 * 3600, "00:00", "25:00:00", "25:00:00"},
               {0.5, "00:00", "00:00:00", "00:00:00"},
               {0, "00:00", "00:00:00", ""},
               {-61, "00:00", "00:00:00", ""}};
  for (const auto& [time, ms, hms, plain] : cases) {
    EXPECT_EQ(FormatSecond2MS(time), ms);
    EXPECT_EQ(FormatSecond2HMS(time), hms);
    EXPECT_EQ(FormatSecond(time), plain);
  }
}

TEST(TimeUtilTest, SplitsDurations) {
  // 93784 = 86400 + 2 * 3600 + 3 * 60 + 4.
  EXPECT_EQ(Format2TableDHMS(93784), (Duration{1, 2, 3, 4}));
  EXPECT_EQ(Format2TableDHM(93784), (Duration{1, 2, 3, 0}));
  EXPECT_EQ(Format2TableDHMS(NAN), Duration{});
}

TEST(TimeUtilTest, WritesUnitsFromTheFirstThatIsNotZero) {
  test::TestHost host;
  // Rounding up adds a minute even to whole ones, so 120 gives 3, and it does not carry into the
  // hours: 59 becomes 60.
  const struct {
    double time;
    const char *with_seconds, *rounded_up;
  } cases[] = {{3725, "1时2分5秒", "1时3分"}, {86400, "1天0时0分0秒", "1天0时1分"},
               {120, "2分0秒", "3分"},        {3570, "59分30秒", "60分"},
               {59, "59秒", "1分"},           {-1, "0秒", "1分"}};
  for (const auto& [time, with_seconds, rounded_up] : cases) {
    EXPECT_EQ(FormatSecond2Str(time), with_seconds);
    EXPECT_EQ(FormatMinStr(time, true), rounded_up);
  }
  EXPECT_EQ(FormatMinStr(3600), "1时0分");
}

TEST(TimeUtilTest, TellsTheTimeOfDayInTheDevicesZone) {
  WallClock clock;
  clock.SetUtcOffset(8 * 3600);
  // 1262275200 is midnight at UTC+8, so the 3725 seconds alone make the clock text.
  EXPECT_EQ(FormatTable2HMS(LocalTime(1262275200 + 3725)), "01:02:05");
  EXPECT_GT(LocalTime(INT64_MAX).tm_year, 0);
}

TEST(TimeUtilTest, FollowsTheGregorianLeapRule) {
  const struct {
    int year, month, days;
  } cases[] = {{2024, 2, 29}, {2023, 2, 28},  {2100, 2, 28}, {2000, 2, 29},
               {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}, {2024, 0, 0}};
  for (const auto& [year, month, days] : cases)
    EXPECT_EQ(GetMonthDay(year, month), days) << year << "-" << month;
}

}  // namespace
}  // namespace ostrel::TimeUtil
