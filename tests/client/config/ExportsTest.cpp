/*
 * Checks the loaders that turn sheets into typed rows, mainly how they treat empty or missing
 * cells and in what order rows come out. Small written sheets provoke the special cases, and the
 * packaged ones show that real columns are found.
 */
#include "client/config/Exports.h"

#include "support/DataFixture.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using ExportsTest = test::DataFixture;

TEST_F(ExportsTest, AnEmptyCellOfANumberColumnIsAbsent) {
  const auto help = LoadHelperList();
  EXPECT_EQ(help.at(0).fly_id, 9);
  EXPECT_EQ(help.at(1).fly_id, std::nullopt);
  EXPECT_EQ(help.at(1).open_view, "Explore");

  WriteModule("config/auto_new/funopen_auto", R"({"funopen_list": {
      "a": {"tab_param": "", "open_day": "", "trigger_click_level": 2000},
      "b": {"ui_type": 2, "tab_param": 2, "open_day_click": 3, "trigger_click_level": 999}}})");
  const auto rows = LoadFunOpenList();
  EXPECT_EQ(rows.at("a").tab_param, std::nullopt);
  // An empty cell reads as 0 where the field is a plain number, but as absent where it is
  // optional, as with tab_param above.
  EXPECT_EQ(rows.at("a").open_day, 0);
  // Counts whole thousands of trigger_click_level: 2000 gives 2 and 999 gives 0.
  EXPECT_EQ(rows.at("a").ClickCircle(), 2);
  EXPECT_EQ(rows.at("b").tab_param, FunOpenTabType::Enable);
  EXPECT_EQ(rows.at("b").open_day_click, 3);
  EXPECT_EQ(rows.at("b").ClickCircle(), 0);
}

TEST_F(ExportsTest, AnnouncementsComeByIdAndTheirTimesEndAtTheFirstGap) {
  WriteModule("config/auto_new/show_news_auto", R"({"show_cfg": {
      "10": {"show_id": 10},
      "9": {"show_id": 9, "time1": "8:00", "time2": "24:00", "time4": "9:00"},
      "11": {"show_id": 11, "time1": "1:00", "time2": "", "time3": "3:00", "time4": "4:00", "time5": "5:00",
             "time6": "6:00", "time7": "7:00"}}})");
  const auto news = LoadShowNews();
  ASSERT_EQ(news.size(), 3U);
  // Ids are ordered as numbers, so 9 comes first although "10" sorts before "9" as text. Its
  // missing time3 ends the list, and time4 is not read.
  EXPECT_THAT(news[0].times, ElementsAre("8:00", "24:00"));
  // A time that is present but unreadable is skipped later, and does not end the list; nor does a count.
  EXPECT_THAT(news[2].times, ElementsAre("1:00", "", "3:00", "4:00", "5:00", "6:00", "7:00"));
}

TEST_F(ExportsTest, ReadsThePackagedSheets) {
  EXPECT_EQ(LoadHelperTypes().at(4).type_name, "我要材料");
  EXPECT_EQ(LoadAgentAdapt().at(0).contect_2, "客服：");
  EXPECT_THAT(LoadUpdateNotice(), testing::HasSubstr("暂无"));
  EXPECT_FALSE(LoadRandomNameParts().male_last.empty());
}

}  // namespace
}  // namespace ostrel
