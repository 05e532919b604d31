#include "testserver/game/DailyCounts.h"

#include <gmock/gmock.h>

#include <string>

#include "testserver/game/ServerCalendar.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {
namespace {

constexpr int64_t HOUR = 3600;
constexpr int64_t MINUTE = 60;
// A midnight of the server's zone (UTC+8): 16:00 UTC of the day before.
constexpr int64_t MIDNIGHT = ReadServerClock(1'800'000'000).midnight;
static_assert(ReadServerClock(MIDNIGHT).hour == 0 && MIDNIGHT % 86400 == 16 * HOUR);

class DailyCountsTest : public testing::Test {
 protected:
  DailyCountsTest() {
    EXPECT_TRUE(world.Open(std::string(Database::IN_MEMORY)));
    world.HoldClock();
    role = world.AddRole(world.AccountId("ann").value(), {.name = "ann"})->id;
  }

  World world;
  uint32_t role = 0;
};

// A count kept at one moment and read at another: the fresh count exactly when the server's midnight lies
// between them. The moments either side of a UTC midnight (08:00 there) share a server day, and a server
// day's 23:30 and the next one's 00:30 share a UTC day: a day counted in UTC fails both kinds of row.
TEST_F(DailyCountsTest, ACountRenewsAtTheServersMidnightAndAtNoOther) {
  struct Case {
    const char* name;
    int64_t kept_at;
    int64_t read_at;
    int64_t expected;
  };
  const Case cases[] = {
      {"23:30 to 00:30 of the next day", MIDNIGHT - 30 * MINUTE, MIDNIGHT + 30 * MINUTE, 5},
      {"23:59:59 to 00:00:00", MIDNIGHT - 1, MIDNIGHT, 5},
      {"00:00:00 to 23:59:59 of that day", MIDNIGHT, MIDNIGHT + 24 * HOUR - 1, 2},
      {"07:30 to 08:30, across the UTC midnight", MIDNIGHT + 7 * HOUR + 30 * MINUTE,
       MIDNIGHT + 8 * HOUR + 30 * MINUTE, 2},
      {"noon to noon a day on", MIDNIGHT + 12 * HOUR, MIDNIGHT + 36 * HOUR, 5},
      {"a clock set back a day", MIDNIGHT + 12 * HOUR, MIDNIGHT - 12 * HOUR, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DailyCounts counts(world, "role_circle_exchanges", 5);
    ASSERT_TRUE(world.SetNow(c.kept_at));
    ASSERT_TRUE(counts.Keep(role, 2));
    EXPECT_EQ(counts.Of(role), 2);
    ASSERT_TRUE(world.SetNow(c.read_at));
    EXPECT_EQ(counts.Of(role), c.expected);
    EXPECT_EQ(DailyCounts(world, "role_circle_exchanges", 5).Of(role), c.expected) << "as the store keeps it";
  }
}

TEST_F(DailyCountsTest, ACountKeptWithoutItsDayReadsAsFresh) {
  KeptCounts old(world, "role_office_exchanges", 5);
  ASSERT_TRUE(old.Keep(role, 0));  // Used up before the counts knew their day.
  EXPECT_EQ(DailyCounts(world, "role_office_exchanges", 5).Of(role), 5);
}

// A feature's own record of a count, kept before the feature counted by DailyCounts: {day, used}, its day the
// midnight of the server day it counts.
TEST_F(DailyCountsTest, AFeaturesOlderRecordOfItsDayReadsByTheMidnightItKept) {
  ASSERT_TRUE(world.SetNow(MIDNIGHT + 12 * HOUR));
  const struct {
    const char* name;
    int64_t midnight;
    int64_t expected;
  } cases[] = {{"of today", MIDNIGHT, 2}, {"of yesterday", MIDNIGHT - 24 * HOUR, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        KeptRecords(world, "role_escorts").Write(role, Json::Object({{"day", c.midnight}, {"used", 2}})));
    DailyCounts counts(world, "role_escorts", 0);
    EXPECT_EQ(counts.Of(role), c.expected);
    ASSERT_TRUE(counts.Keep(role, counts.Of(role) + 1));
    EXPECT_EQ(DailyCounts(world, "role_escorts", 0).Of(role), c.expected + 1) << "kept anew in its own form";
  }
}

TEST(KeptServerDayTest, AMidnightKeptReadsAsItsDayAndADayAsItself) {
  EXPECT_EQ(KeptServerDay(MIDNIGHT), ServerDayOf(MIDNIGHT));
  EXPECT_EQ(KeptServerDay(MINI_TIME_BASE), 0);
  EXPECT_EQ(KeptServerDay(ServerDayOf(MIDNIGHT)), ServerDayOf(MIDNIGHT));
  EXPECT_EQ(KeptServerDay(0), 0);  // None kept yet.
}

TEST(ServerDayOfTest, CountsDaysFromTheServersMidnight) {
  EXPECT_EQ(ServerDayOf(MINI_TIME_BASE), 0);
  EXPECT_EQ(ServerDayOf(MINI_TIME_BASE - 1), -1);
  EXPECT_EQ(ServerDayOf(MIDNIGHT - 1) + 1, ServerDayOf(MIDNIGHT));
  EXPECT_EQ(ServerDayOf(MIDNIGHT), ServerDayOf(MIDNIGHT + 24 * HOUR - 1));
}

}  // namespace
}  // namespace ostrel::testserver
