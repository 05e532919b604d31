/*
 * Builds server lists from small JSON records and checks which servers are visible, how they are
 * paged and labelled, which one is the default, and what status and port an entry yields.
 * ServerList takes the record, whether the account is a test account, and the stored id of the
 * last login as text. The status test replaces global state and the port test moves the wall
 * clock, while the others depend on their records alone.
 */
#include "client/game/login/ServerList.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "client/Globals.h"
#include "native/WallClock.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ServerListTest = test::DataFixture;

// A record whose servers have these ids and key ids.
Json Record(const std::vector<int>& ids) {
  Json list = Json::Array();
  for (const int id : ids) list.Push(Json::Object({{"id", id}, {"key_id", id}, {"name", "S"}}));
  return Json::Object({{"server_list", list}});
}

std::vector<int> Ids(const std::vector<ServerEntry>& servers) {
  std::vector<int> ids;
  for (const ServerEntry& server : servers) ids.push_back(server.id);
  return ids;
}

TEST_F(ServerListTest, OnlyATestAccountSeesHiddenServersAndThoseUpToTheOffset) {
  // Id 100 is held back by the offset and 102 by its flag 4, while flag 6 does not hide 103. The
  // id given as the string "101" is read as a number.
  Json record = Json::Parse(R"({"server_offset": 100, "server_list": [
      {"id": 103, "flag": 6}, {"id": 100}, {"id": 102, "flag": 4}, {"id": "101"}]})")
                    .value();
  EXPECT_THAT(Ids(ServerList(record, false, "").GetServers()), ElementsAre(103, 101));
  EXPECT_THAT(Ids(ServerList(record, true, "").GetServers()), ElementsAre(103, 100, 102, 101));
  record.Set("server_offset", 1500);
  // An offset of 1500 holds nothing back although every id lies below it; only the flagged 102
  // stays hidden.
  EXPECT_THAT(Ids(ServerList(record, false, "").GetServers()), ElementsAre(103, 100, 101));
}

TEST_F(ServerListTest, PagesAreCountedFromTheOldestServerAndShownNewestFirst) {
  // Pages of ten are filled from id 1 upwards, so with 23 servers the newest page holds only
  // three. A page with one server is labelled with a single number, as with 21.
  const std::pair<int, std::vector<std::string>> cases[] = {
      {23, {"21-23服", "11-20服", "1-10服", "测试服"}},
      {21, {"21服", "11-20服", "1-10服", "测试服"}},
      {20, {"11-20服", "1-10服", "测试服"}},
      {0, {"测试服"}},
  };
  for (const auto& [count, expected] : cases) {
    // The ids 2000 and 2001 come first in the record, yet their page must come last and they do
    // not count towards the tens.
    std::vector<int> ids = {2000, 2001};
    for (int id = 1; id <= count; ++id) ids.push_back(id);
    const ServerList list(Record(ids), false, "");
    const std::vector<ServerPage> pages = list.BuildPages();
    std::vector<std::string> labels;
    for (const ServerPage& page : pages) labels.push_back(list.GetPageLabel(page));
    EXPECT_EQ(labels, expected);
    EXPECT_THAT(Ids(pages.back()), ElementsAre(2001, 2000));
    if (count == 23) {
      EXPECT_THAT(Ids(pages.front()), ElementsAre(23, 22, 21));
    }
  }
}

TEST_F(ServerListTest, CellsShowDisplayNumbersAndShortcutsRawIds) {
  const ServerList list(Record({}).Set("server_offset", 100), false, "");
  // With the offset 100, ids from 101 to 1499 lose 100, and ids from 1501 to 1999 lose 1500. The
  // borders 100 and 1500 keep their own numbers, 2000 shows the bare name, and 2001 is shown raw.
  const std::pair<int, const char*> cases[] = {{100, "100服-S"},   {105, "5服-S"},    {1499, "1399服-S"},
                                               {1500, "1500服-S"}, {1501, "1服-S"},   {1999, "499服-S"},
                                               {2000, "S"},        {2001, "2001服-S"}};
  for (const auto& [id, text] : cases) EXPECT_EQ(list.GetCellText({.id = id, .name = "S"}), text);
  EXPECT_EQ((ServerEntry{.id = 1501, .name = "S"}.GetShortcutText()), "1501服-S");
}

TEST_F(ServerListTest, TheDefaultIsTheLastLoginThenTheRecommendedThenTheLastEntry) {
  const Json record = Record({1, 2, 3, 4}).Set("last_server", 2);
  // A listed id wins, and an empty text falls back to last_server, here 2. Text that is no number
  // yields the first entry, and an unlisted id such as 9 yields the last one.
  const std::pair<const char*, int> cases[] = {{"3", 3}, {"", 2}, {"junk", 1}, {"9", 4}};
  for (const auto& [stored, id] : cases) {
    const ServerList list(record, false, stored);
    EXPECT_EQ(list.GetLastLoginServer()->id, id) << stored;
    EXPECT_EQ(list.GetRecommendedServer()->id, 2);
  }
}

TEST_F(ServerListTest, AnEmptyOrBrokenRecordHasNoServerAndNoPage) {
  // An empty list, a record that is no object and a list that is no array must all behave alike,
  // with null pointers instead of an entry.
  for (const Json& record : {Record({}), Json(), Json::Object({{"server_list", "junk"}})}) {
    const ServerList list(record, false, "1");
    EXPECT_EQ(list.GetLastLoginServer(), nullptr);
    EXPECT_EQ(list.GetRecommendedServer(), nullptr);
    EXPECT_THAT(list.BuildPages(), IsEmpty());
  }
}

TEST_F(ServerListTest, TheStatusFollowsTheEstimatedServerTime) {
  using enum ServerStatus;
  GLOBAL_CONFIG.server_info = Json::Object({{"server_time", 990}});
  GLOBAL_CONFIG.client_time = Status.NowTime;
  // The server's time was 990 when the client's clock was noted, so ten seconds later the estimate
  // is 1000.
  kernel_.Step(10);
  // The cases show the precedence: not yet open beats paused, and paused beats the flag. Both
  // limits are exclusive, since at 1000 a server with open_time 1000 is open and one with
  // pause_time 1000 is running again.
  const std::pair<const char*, ServerStatus> cases[] = {
      {R"({"open_time": 1001, "pause_time": 1001})", NoOpenServer},
      {R"({"open_time": 1000, "pause_time": 1001, "flag": 2})", pauseServer},
      {R"({"pause_time": 1000, "flag": 2})", NewServer},
      {R"({"pause_time": 0, "flag": 6})", HotServer},
  };
  for (const auto& [entry, status] : cases) {
    EXPECT_EQ(ServerEntry::FromJson(Json::Parse(entry).value()).GetStatus(), status) << entry;
  }
  // The configuration is global, so the times set here would otherwise reach later tests.
  ResetGlobals();
}

TEST_F(ServerListTest, ThePortIsDrawnFromTheRangeWhichMustBeReal) {
  WallClock clock;
  const auto ports_drawn = [&clock](int port, std::optional<int> max_port) {
    std::set<std::optional<int>> ports;
    // The draw varies with the clock, so a hundred different seconds are tried and the set keeps
    // each port that came up.
    for (int second = 0; second < 100; ++second) {
      clock.SetTime(1'700'000'000 + second);
      ports.insert(ServerEntry{.port = port, .max_port = max_port}.DrawPort());
    }
    return ports;
  };
  // The upper end is exclusive: 65536 itself is not drawn.
  EXPECT_THAT(ports_drawn(65532, 65536), ElementsAre(65532, 65533, 65534, 65535));
  // No maximum, one just above the port and one below it all leave the port itself. Subtracting 80
  // from INT_MIN would overflow an int, so the limits have to be compared first.
  for (const std::optional<int> max_port : {std::optional<int>(), {81}, {INT_MIN}}) {
    EXPECT_THAT(ports_drawn(80, max_port), ElementsAre(80));
  }
  EXPECT_THAT(log_.Errors(), IsEmpty());
  // Port 0, a range reaching past 65535 and a port above it each yield nothing and log one error.
  for (const auto& [port, max_port] : {std::pair(0, 5), {65535, 65537}, {70000, 0}}) {
    EXPECT_EQ((ServerEntry{.port = port, .max_port = max_port}.DrawPort()), std::nullopt);
  }
  EXPECT_EQ(log_.Count("no usable ports"), 3);
}

}  // namespace
}  // namespace ostrel
