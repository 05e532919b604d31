/*
 * Runs ActivityData, its table and its clock rules on fixed clocks and a small JSON table, so
 * every expected value can be worked out by hand. Cfg() supplies the rows and At() the moment;
 * AllActivitiesOpenTimeCfg turns both into rows with their state flags, and getCurActivityShow and
 * StateImage work from rows of that kind. Guide records, the panels built from them and the static
 * port are checked against the same fixture object. The worship test alone loads the real
 * configuration, because it compares two tables with each other.
 */
#include "client/game/activity/ActivityData.h"

#include <gmock/gmock.h>

#include "client/config/ConfigManager.h"
#include "client/game/activity/ActivityPanels.h"
#include "client/game/activity/ActivityView.h"
#include "engine/base/Json.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

constexpr int H = 3600, M = 60;

// Each row is here for one rule: 1 has two windows and so becomes two list rows, 6 is tied to
// weekdays without isShowAll, 8 gives its weekday as a string, 9 ends before it starts, and 9001
// is listed under the second kind. Changing a time or adding a row shifts the order expected
// further down.
StdActivityCfg Cfg() {
  return StdActivityCfg::Read(*Json::Parse(R"({
    "1": {"id": 1, "limitLevel": 70, "Delivery": "moveto,81,3", "awardIcons": [{"type": 1, "id": 0, "count": 5}],
          "tOpenTime": {"weeks": [0], "times": [["12", "30", "13", "00"], ["18", "00", "18", "30"]]},
          "NotOpenServerDay": 3, "psmbAward": [7]},
    "3": {"id": 3, "limitLevel": 70, "tOpenTime": {"weeks": [0], "times": [["14", "45", "15", "15"]]}},
    "4": {"id": 4, "limitLevel": 70, "tOpenTime": {"weeks": [0], "times": [["11", "45", "12", "15"]]}},
    "6": {"id": 6, "tOpenTime": {"weeks": [3, 6], "times": [["20", "00", "20", "30"]]}, "NotOpenServerDay": 3},
    "8": {"id": 8, "isShowAll": 1, "tOpenTime": {"weeks": ["2"], "times": [["20", "30", "21", "00"]]},
          "openServerDay": 3},
    "9": {"id": 9, "tOpenTime": {"weeks": [0], "times": [["22", "00", "21", "00"]]}},
    "9001": {"id": 9001, "tOpenTime": {"weeks": [0], "times": [["12", "00", "12", "20"]]}}
  })"));
}

// Server day 10 lies past the day 3 that rows 1, 6 and 8 name, so with the defaults only the
// weekday decides. The combine day is left at its default.
ActivityClock At(int seconds, int weekday = 1, int server_day = 10) {
  return {.weekday = weekday, .seconds = seconds, .open_server_day = server_day};
}

// The type alone would not do as a key, since one activity gives a row per window; the open time,
// in seconds since midnight, tells them apart.
std::vector<std::pair<int, int>> Order(const std::vector<ActivityRow>& rows) {
  std::vector<std::pair<int, int>> order;
  for (const ActivityRow& row : rows) order.emplace_back(row.type, row.open_time);
  return order;
}

class ActivityDataTest : public testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so records made in one test cannot leak into
  // the next.
  ActivityData data{Cfg()};
};

// At 12:40 row 1 is inside 12:30-13:00 and leads. The windows at 14:45, 18:00 and 22:00 follow by
// time, then 11:45-12:15, which is over, and last row 8, which runs on another weekday. Row 6 is
// missing because Monday is not among its days and it has no isShowAll.
TEST_F(ActivityDataTest, TheRowsGoOpenFirstThenToComeThenOverThenNotToday) {
  using testing::ElementsAre;
  using testing::Pair;
  // Monday 12:40: the worship runs; the escort is over; 8 is listed by isShowAll but does not run today.
  const std::vector<ActivityRow> rows = data.AllActivitiesOpenTimeCfg(1, At(12 * H + 40 * M));
  EXPECT_THAT(Order(rows),
              ElementsAre(Pair(1, (12 * 60 + 30) * 60), Pair(3, (14 * 60 + 45) * 60), Pair(1, 18 * H),
                          Pair(9, 22 * H), Pair(4, (11 * 60 + 45) * 60), Pair(8, (20 * 60 + 30) * 60)));
  EXPECT_EQ(rows[0].time_str, "12:30-13:00");
  EXPECT_EQ(rows[0].is_open, 1);
  EXPECT_EQ(rows[4].is_over, 1);
  EXPECT_EQ(rows[5].is_open_today, 0);
  EXPECT_EQ(rows[3].is_open, 0);  // A window that ends before it starts never opens.
  EXPECT_THAT(Order(data.AllActivitiesOpenTimeCfg(2, At(0))), ElementsAre(Pair(9001, 12 * H)));
  EXPECT_TRUE(data.AllActivitiesOpenTimeCfg(3, At(0)).empty());
}

// The start of the window is 45000 and its end 46800. At 46799 it is open, at 46800 neither flag
// is set, and at 46801 it is over, so code that reads "not open" as "over" is wrong for that one
// second.
TEST_F(ActivityDataTest, AWindowIsNeitherOpenNorOverAtItsVeryEnd) {
  for (const auto& [now, open, over] :
       std::vector<std::tuple<int, int, int>>{{13 * H - 1, 1, 0}, {13 * H, 0, 0}, {13 * H + 1, 0, 1}}) {
    const std::vector<ActivityRow> rows = data.AllActivitiesOpenTimeCfg(1, At(now));
    const auto row = std::ranges::find_if(rows, [](const ActivityRow& r) { return r.open_time == 45000; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->is_open, open) << now;
    EXPECT_EQ(row->is_over, over) << now;
  }
}

// With NotOpenServerDay 3, days 1 and 2 run even on a Monday outside wdays, day 3 does not run
// even on a listed Wednesday, and from day 4 the weekday decides. With openServerDay 3, day 1 is
// closed on a listed day, day 3 is open on an unlisted one, and day 4 again follows wdays.
TEST_F(ActivityDataTest, ServerDaysDecideBeforeTheWeekday) {
  struct Case {
    std::optional<int> not_open, open;
    int server_day, combine_day, weekday;
    bool today;
  };
  for (const Case& c :
       {Case{3, {}, 1, 0, 1, true}, Case{3, {}, 2, 0, 1, true}, Case{3, {}, 3, 0, 3, false},
        Case{3, {}, 4, 0, 3, true}, Case{3, {}, 4, 0, 1, false}, Case{{}, 3, 1, 0, 3, false},
        Case{{}, 3, 3, 0, 1, true}, Case{{}, 3, 4, 0, 1, false}, Case{{}, 3, 4, 0, 6, true}}) {
    const ActivityRow row{.wdays = {3, 6}, .openServerDay = c.open, .NotOpenServerDay = c.not_open};
    const ActivityClock clock{
        .weekday = c.weekday, .open_server_day = c.server_day, .combine_day = c.combine_day};
    EXPECT_EQ(ActivityData::IsTodayOpen(row, clock), c.today) << c.server_day << "/" << c.weekday;
  }
  // Every day: the server-day fields are never read; a merged day of 0 skips the merged rules.
  EXPECT_TRUE(ActivityData::IsTodayOpen({.wdays = {0}, .NotOpenServerDay = 1}, At(0, 1, 1)));
  EXPECT_TRUE(ActivityData::IsTodayOpen({.wdays = {1}, .NotCombineServerDay = 1}, At(0, 1, 1)));
}

// 12:30 is 12 * 3600 + 30 * 60 = 45000. Malformed text gives 0, which is also the value of
// midnight, so a caller can't tell a bad entry from 00:00 by the result.
TEST_F(ActivityDataTest, TimesAreReadAsCheckedNumbers) {
  EXPECT_EQ(ActivityData::GetDayTimeByStr("12:30"), 45000);
  for (const std::string_view text : {"", "12", "a:30", "12:3x", "-1:00", "12:60"})
    EXPECT_EQ(ActivityData::GetDayTimeByStr(text), 0) << text;
}

TEST_F(ActivityDataTest, TheCurrentRowCountsTheLastFiveMinutes) {
  // The row must come from the same second as the clock passed with it, since its flags were
  // worked out for that moment. Just before 14:45 no window is open, so the front row is the one
  // of activity 3.
  const auto first = [&](int now) { return data.AllActivitiesOpenTimeCfg(1, At(now)).front(); };
  const int opens = 14 * H + 45 * M;
  // 301 seconds before the opening there is no countdown yet; at exactly 300 it begins with the
  // full 300, so the limit is inclusive.
  ActivityData::CurrentShow show = data.getCurActivityShow(first(opens - 301), At(opens - 301));
  EXPECT_TRUE(show.changed);
  EXPECT_FALSE(show.seconds);
  show = data.getCurActivityShow(first(opens - 300), At(opens - 300));
  EXPECT_FALSE(show.changed);
  EXPECT_EQ(show.seconds, 300);
  show = data.getCurActivityShow(first(opens), At(opens));
  EXPECT_EQ(show.state, 1);
}

// The port is reached through a static getter and still answers from this fixture's table, so
// constructing an ActivityData is enough to connect the two. An id without a row, such as 2,
// yields a null value rather than an error.
TEST_F(ActivityDataTest, ThePortServesTheTableAndHandsOnTheVitalityFigures) {
  EXPECT_EQ(DailyActivityPort::Get().GetActivityCfgField(1, "psmbAward"), Json::Array({7}));
  EXPECT_TRUE(DailyActivityPort::Get().GetActivityCfgField(2, "psmbAward").IsNull());
  EXPECT_EQ(DailyActivityPort::Get().GetGuildDonateTimes(), 0);
}

// The first refresh returns true and later ones false, while the figures add up: 10 + 5 experience
// and 2 + 1 material. Id 77 has no row in the table, yet it can be recorded, and clearing it
// leaves the other record in place.
TEST_F(ActivityDataTest, ARecordLastsFromTheFirstRefreshToTheExit) {
  EXPECT_TRUE(data.RecordActData({.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN, .total_exp = 10, .material = 2}));
  EXPECT_FALSE(data.RecordActData({.act_id = DAILY_ACTIVITY_TYPE::BI_GUAN, .total_exp = 5, .material = 1}));
  EXPECT_EQ(data.FindGuideData(DAILY_ACTIVITY_TYPE::BI_GUAN)->total_exp, 15);
  EXPECT_EQ(data.FindGuideData(DAILY_ACTIVITY_TYPE::BI_GUAN)->material, 3);
  data.RecordActData({.act_id = 77});
  EXPECT_TRUE(data.IsOnActivity(77));
  data.InitGuideData(77);
  EXPECT_FALSE(data.IsOnActivity(77));
  EXPECT_TRUE(data.IsOnActivity(DAILY_ACTIVITY_TYPE::BI_GUAN));
}

TEST_F(ActivityDataTest, APanelNeedsItsTableRow) {
  EXPECT_TRUE(ActivityPanels::MakePanel(data, {.act_id = DAILY_ACTIVITY_TYPE::YUAN_BAO}, true).empty());
  const TaskGuideTable panel = ActivityPanels::MakePanel(data, {.act_id = DAILY_ACTIVITY_TYPE::JU_MO}, true);
  ASSERT_TRUE(panel.contains(std::string(OTHER_TASK_GUIDE::LEFT)));
  EXPECT_EQ(panel.at(std::string(OTHER_TASK_GUIDE::LEFT)).guide_name, "act_ju_mo");
  EXPECT_TRUE(panel.contains(std::string(OTHER_TASK_GUIDE::BOTTOM)));
}

// The worship's row asks the level its own table gives, which the server's worship asks: its row and its
// rule text name that one.
TEST(ActivityConfigTest, TheWorshipsLevelIsItsOwnTables) {
  TestUi ui;
  const StdActivityCfg config = StdActivityCfg::Load();
  const ActivityRecord* worship = config.Find(DAILY_ACTIVITY_TYPE::MO_BAI);
  ASSERT_NE(worship, nullptr);
  // The level is read from the worship's own table and also pinned to 75, so the comparison can't
  // pass merely because both sides came back as 0.
  const int level =
      ConfigManager::Instance->GetServerConfig("activity/WorshipMonarchCfg")["levelLimit"].AsInt();
  EXPECT_EQ(level, 75);
  EXPECT_EQ(worship->limitLevel, level);
  EXPECT_NE(worship->ruleDesc.find("参与条件：}{wordcolor;1CF21C;75级}"), std::string::npos)
      << worship->ruleDesc;
  // Another row keeps its own level; a text without a condition is left alone.
  EXPECT_EQ(config.Find(DAILY_ACTIVITY_TYPE::YA_SONG)->limitLevel, 70);
  // Row 1 has no rule text, so raising its level from 70 to 80 must change the number and leave
  // the text empty.
  StdActivityCfg plain = Cfg();
  plain.SetLimitLevel(1, 80);
  EXPECT_EQ(plain.Find(1)->limitLevel, 80);
  EXPECT_EQ(plain.Find(1)->ruleDesc, "");
}

// Not running today outranks the open flag, hence 004 for a row with is_open set. Of today's rows,
// a finished one gets 003 and an open one 005; one still to come shares 004.
TEST_F(ActivityDataTest, TheRowStateImage) {
  EXPECT_EQ(ActTypeRender::StateImage({.is_open = 1, .is_open_today = 0}), "004");
  EXPECT_EQ(ActTypeRender::StateImage({.is_over = 1, .is_open_today = 1}), "003");
  EXPECT_EQ(ActTypeRender::StateImage({.is_open = 1, .is_open_today = 1}), "005");
  EXPECT_EQ(ActTypeRender::StateImage({.is_open_today = 1}), "004");
}

}  // namespace
}  // namespace ostrel::test
