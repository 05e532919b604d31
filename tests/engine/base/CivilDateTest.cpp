/*
 * Checks one table of dates in both directions, from date to day number and back.
 */
#include "engine/base/CivilDate.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(CivilDateTest, DatesAndTheirDaysFrom1970GoBothWays) {
  // Day -1 tests counting below zero; 2000 has a 29 February, while 1900 and 2100 have none.
  const struct {
    CivilDate date;
    int64_t days;
  } cases[] = {
      {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},  {{2000, 2, 29}, 11016},
      {{2000, 3, 1}, 11017}, {{2010, 1, 1}, 14610}, {{2016, 2, 29}, 16860},
      {{2018, 1, 1}, 17532}, {{2100, 3, 1}, 47541}, {{1900, 2, 28}, -25509},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date.year, c.date.month, c.date.day), c.days) << c.days;
    EXPECT_EQ(CivilFromDays(c.days), c.date) << c.days;
  }
}

}  // namespace
}  // namespace ostrel
