/*
 * Checks the title table, the owned titles and the clock behind them, without a server: messages
 * are built here and handed straight to TitleData. The fixture passes in a small table and a
 * device clock that a test can move, while each message carries the server's time. Activity, time
 * left, order and attribute totals are then read from the same owned list.
 */
#include "client/game/title/TitleData.h"

#include <gmock/gmock.h>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Json.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t SERVER_NOW = 500'000'000;  // Server seconds from the 2010 epoch.

std::vector<TitleCfg> Titles() {
  std::vector<TitleCfg> rows;
  // The ids stand out of order, so an ascending list can only come from sorting. Each value is ten
  // times its id, so a total tells which titles were counted, and only title 7 has a limited time.
  for (const int id : {9, 5, 3, 7, 1}) {
    rows.push_back({.id = id, .attr = {{.type = 5, .value = 10 * id}}, .titleTime = id == 7 ? 3600 : 0});
  }
  return rows;
}

TitleVo Vo(int id, int32_t expiry) {
  return {.title_id = static_cast<uint16_t>(id),
          .term = {.remain_time = expiry, .server_time = static_cast<uint32_t>(SERVER_NOW)}};
}

class TitleDataTest : public testing::Test {
 protected:
  // The device clock runs ten minutes slow: the offsets make up for it.
  int64_t device_now_ = SERVER_NOW + MINI_TIME_BASE - 600;
  test::TestUi ui;
  int clock_reads_ = 0;
  // The clock reads device_now_ through the fixture at every call, so a test can move time after
  // data_ is built. Each read is counted.
  TitleData data_{Titles(), [this] {
                    ++clock_reads_;
                    return device_now_;
                  }};

  void Add(int id, int32_t expiry) { data_.AddTitle(SCAddTitleID{.cur_title_vo = Vo(id, expiry)}); }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (const TitleCfg& cfg : data_.GetAllTitleInfo()) ids.push_back(cfg.id);
    return ids;
  }
};

TEST(TitleEffectTest, ATitleIsDrawnByTheEffectOfItsClientRowAndNothingWithoutOne) {
  test::TestUi ui;
  EXPECT_EQ(TitleData::GetTitleEffId(1), 8101);
  EXPECT_EQ(TitleData::GetTitleEffId(31), 8131);
  // Title 4 has no client row and 0 is no title: both give 0.
  EXPECT_EQ(TitleData::GetTitleEffId(4), 0);
  EXPECT_EQ(TitleData::GetTitleEffId(0), 0);
}

TEST(TitleEffectTest, OnlyTheSpritesRowsAreCompanionTitles) {
  test::TestUi ui;
  EXPECT_TRUE(TitleData::IsJingLingTitle(61));
  EXPECT_FALSE(TitleData::IsJingLingTitle(1));  // A player's title.
  EXPECT_FALSE(TitleData::IsJingLingTitle(4));  // No row.
  ASSERT_TRUE(TitleData::GetTitleConfig(62).has_value());
  EXPECT_EQ(TitleData::GetTitleConfig(62)->title_show_level, 2);
  EXPECT_FALSE(TitleData::GetTitleConfig(4).has_value());
}

TEST_F(TitleDataTest, ActivityFollowsTheServersClockNotTheDevices) {
  Add(5, 0);
  Add(7, static_cast<int32_t>(SERVER_NOW + 100));
  // The end lies one second in the server's past, yet still ahead of the slow device clock. Only a
  // corrected clock finds this title ended.
  Add(3, static_cast<int32_t>(SERVER_NOW - 1));
  EXPECT_TRUE(data_.GetTitleActive(5));
  EXPECT_TRUE(data_.GetTitleActive(7));
  EXPECT_FALSE(data_.GetTitleActive(3));
  EXPECT_FALSE(data_.GetTitleActive(9));  // Not owned.
  EXPECT_EQ(data_.GetTimeDesc(7), 100);
  EXPECT_EQ(data_.GetTimeDesc(5), 0);
  EXPECT_EQ(data_.GetTimeDesc(9), -1);
  // The title had 100 seconds left, so a step of 101 takes it one second past its end with no new
  // message.
  device_now_ += 101;
  EXPECT_FALSE(data_.GetTitleActive(7));
  EXPECT_LE(data_.GetTimeDesc(7), 0);
}

TEST_F(TitleDataTest, ActiveTitlesListFirstByIdThenTheOthers) {
  Add(5, 0);
  Add(3, 0);
  // The active titles 3 and 5 come first, then 1, 7 and 9, each group by ascending id.
  EXPECT_THAT(Order(), ElementsAre(3, 5, 1, 7, 9));
  data_.DeleteTitle(SCDeleteTitleID{.title_id = 3});
  EXPECT_THAT(Order(), ElementsAre(5, 1, 3, 7, 9));
}

TEST_F(TitleDataTest, ASortReadsTheClockOnce) {
  Add(7, static_cast<int32_t>(SERVER_NOW + 1));
  Add(5, 0);
  // Counting starts after the adds, so only the sort's own reads show.
  clock_reads_ = 0;
  EXPECT_THAT(Order(), ElementsAre(5, 7, 1, 3, 9));
  EXPECT_EQ(clock_reads_, 1);
}

TEST_F(TitleDataTest, TheTotalsCountPermanentRowsAndTitlesWithTimeLeft) {
  Add(5, static_cast<int32_t>(SERVER_NOW - 10));  // Its row is permanent: it counts.
  Add(7, static_cast<int32_t>(SERVER_NOW - 10));  // Timed and ended.
  Add(1, 0);
  const auto [attrs, count] = data_.GetAllActiveTitleAttr();
  EXPECT_EQ(count, 2);
  // Title 5 gives 50 and title 1 gives 10. They share type 5, so they merge into one attribute of
  // 60.
  EXPECT_THAT(attrs, ElementsAre(TitleAttr{.type = 5, .value = 60}));
}

TEST_F(TitleDataTest, TheFullListReplacesTheOwnedTitles) {
  Add(9, 0);
  SCAllTitleInfo all;
  all.title_data_list[3] = {.remain_time = 0, .server_time = static_cast<uint32_t>(SERVER_NOW)};
  data_.SetTitleInfo(all);
  // Title 9 is gone although no delete message named it.
  EXPECT_THAT(data_.GetOwned(), ElementsAre(testing::Pair(3, 0)));
}

TEST_F(TitleDataTest, RowsWithoutAnIdAreSkipped) {
  // The second row has a name but no id: it is dropped with one logged error, and the first row is
  // still read.
  const std::vector<TitleCfg> rows = TitleData::ReadTitles(*Json::Parse(
      R"([{"id": 4, "titleName": "勇者", "attr": [{"type": 9, "value": 2, "job": 1}]}, {"titleName": "x"}])"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].titleName, "勇者");
  EXPECT_THAT(rows[0].attr, ElementsAre(TitleAttr{.type = 9, .value = 2, .job = 1}));
  EXPECT_THAT(ui.log.Errors(), ElementsAre(testing::HasSubstr("without an id")));
}

}  // namespace
}  // namespace ostrel
