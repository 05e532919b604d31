/*
 * Checks the readers that turn loaded JSON into typed records: rewards, costs, clock windows,
 * opening times and NPC lists. Each test parses a short literal, passes it to one reader and
 * compares the fields. Where input is faulty, a log capture opened before the call counts the
 * errors.
 */
#include "client/config/ServerRecords.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

Json Parse(std::string_view text) {
  // The result is dereferenced unchecked, so the text must be valid JSON.
  return *Json::Parse(text);
}

TEST(ServerRecordsTest, ARewardEntryTakesItsDefaults) {
  // The count exceeds 2147483647 and so needs more than 32 signed bits. A missing id reads as 0, a
  // missing bind as false, and missing sex and job admit everyone.
  const auto entry = ReadRewardEntry(Parse(R"({"type": 5, "count": 3000000000})"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->id, 0);
  EXPECT_EQ(entry->count, 3000000000);
  EXPECT_FALSE(entry->bind);
  EXPECT_TRUE(entry->IsForSex(0) && entry->IsForSex(1));
  EXPECT_TRUE(entry->IsForJob(3));

  const auto own =
      ReadRewardEntry(Parse(R"({"type": 0, "id": 11, "count": 1, "bind": 1, "job": 2, "sex": 1})"));
  EXPECT_TRUE(own->bind);
  EXPECT_FALSE(own->IsForJob(1));
  EXPECT_FALSE(own->IsForSex(0));
}

TEST(ServerRecordsTest, MalformedEntriesAreLoggedAndLeftOut) {
  test::LogCapture log;
  // Only the first entry is sound. The second has no type, the third has a text for its count and
  // the fourth a fraction: one entry kept, three errors.
  const Json list =
      Parse(R"([{"type": 0, "id": 1, "count": 2}, {"id": 3, "count": 1}, {"type": 0, "count": "x"},
                              {"type": 0, "count": 1.5}])");
  EXPECT_EQ(ReadRewardList(list).size(), 1U);
  EXPECT_EQ(log.Errors().size(), 3U);
  // A single record is accepted in place of a list and read as a list of one.
  EXPECT_EQ(ReadConsumeList(Parse(R"({"type": 15, "id": 0, "count": 98})")).at(0).count, 98);
  EXPECT_TRUE(ReadConsumeList(Parse(R"([{"type": 0, "count": -1}])")).empty());
}

TEST(ServerRecordsTest, ReadsClockWindowsToTheEndOfTheDay) {
  test::LogCapture log;
  // Times are minutes since midnight: 23:40 is 23 * 60 + 40 = 1420. Midnight as an end reads as
  // 1440, and an hour may have one digit.
  const struct {
    std::string_view text;
    int start, end;
  } windows[] = {{"12:00-12:10", 720, 730},
                 {"23:40-00:00", 1420, 1440},
                 {"23:40-0:00", 1420, 1440},
                 {"00:00-24:00", 0, 1440},
                 {"9:05-10:00", 545, 600}};
  for (const auto& [text, start, end] : windows) {
    const auto window = ParseClockWindow(text);
    ASSERT_TRUE(window) << text;
    EXPECT_EQ(window->start, start) << text;
    EXPECT_EQ(window->end, end) << text;
  }
  EXPECT_TRUE(ParseClockWindow("23:40-00:00").value().Covers(1439));
  // 1419 is the minute before the start; 1439 above is the last minute of the day.
  EXPECT_FALSE(ParseClockWindow("23:40-00:00").value().Covers(1419));
  // An hour above 24, a minute of 60, a one-digit minute and an end not after its start are all
  // refused. So is 0:00-0:00, although midnight can end a window that starts later.
  for (const std::string_view bad : {"", "12:00", "25:00-26:00", "12:0-13:00", "13:00-12:00", "0:00-0:00",
                                     "a:bc-12:00", "24:00-24:00", "12:60-13:00"})
    EXPECT_FALSE(ParseClockWindow(bad)) << bad;
  // Nine bad texts give nine errors, so the valid windows above logged none.
  EXPECT_EQ(log.Errors().size(), 9U);
}

TEST(ServerRecordsTest, AnOpenTimeRuleLimitsOnlyWhatItLists) {
  // An empty list, a list holding just 0 and a missing list all set no limit. Covers takes month,
  // day, weekday, minute of the day and open-server day.
  const OpenTimeRule any =
      ReadOpenTimeRule(Parse(R"({"months": [0], "days": [], "weeks": [0], "minutes": ["00:00-24:00"]})"));
  EXPECT_TRUE(any.Covers(7, 31, 6, 1439, 40));

  const OpenTimeRule rule = ReadOpenTimeRule(Parse(
      R"({"months": [], "days": [], "weeks": [3, 0], "minutes": ["12:00-12:10", "20:00-20:30"], "opensererday": [2, 3]})"));
  EXPECT_TRUE(rule.Covers(1, 1, 3, 12 * 60 + 5, 2));
  // Beside another weekday, 0 is a day of its own and no longer means any day.
  EXPECT_TRUE(rule.Covers(1, 1, 0, 20 * 60, 3));
  EXPECT_FALSE(rule.Covers(1, 1, 4, 12 * 60 + 5, 2));   // Thursday.
  EXPECT_FALSE(rule.Covers(1, 1, 3, 12 * 60 + 10, 2));  // The window's end.
  EXPECT_FALSE(rule.Covers(1, 1, 3, 12 * 60 + 5, 4));   // An open-server day it does not list.
}

TEST(ServerRecordsTest, AnNpcListOfOneEmptyRecordHasNoNpc) {
  // One empty record in the list stands for no NPC; an empty name in a filled record, as below,
  // still makes an NPC.
  EXPECT_TRUE(ReadNpcList(Parse(R"([{}])")).empty());
  const auto npcs =
      ReadNpcList(Parse(R"([{"sceneId": 2, "name": "人物82", "conds": [{"condType": 4, "values": [1, 30]}]},
                                         {"sceneId": 3, "name": "", "conds": []}])"));
  ASSERT_EQ(npcs.size(), 2U);
  EXPECT_EQ(npcs[0].conds.at(0).type, 4);
  EXPECT_THAT(npcs[0].conds.at(0).values, testing::ElementsAre(1, 30));
  EXPECT_EQ(npcs[1].name, "");
}

}  // namespace
}  // namespace ostrel
