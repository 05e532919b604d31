#include <gmock/gmock.h>

#include "client/game/mainui/MainuiBuffGroups.h"
#include "client/game/mainui/MainuiHeadRules.h"
#include "client/game/mainui/MainuiIconTable.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

std::vector<BuffEntry> Buffs(std::initializer_list<std::pair<int, int>> group_and_type) {
  std::vector<BuffEntry> list;
  for (const auto& [group, type] : group_and_type) {
    list.push_back({.buff_type = static_cast<uint8_t>(type), .buff_group = static_cast<uint8_t>(group)});
  }
  return list;
}

TEST(MainuiBuffGroupsTest, GroupsFollowTheFirstAppearanceAndKeepListOrderWhateverTheType) {
  const std::vector<BuffEntry> list = Buffs({{5, 1}, {3, 1}, {5, 2}, {9, 1}, {3, 7}, {5, 1}});
  MainuiBuffGroups groups;
  groups.Regroup(list);
  std::vector<int> numbers;
  std::vector<size_t> sizes;
  for (const auto& group : groups.GetGroups()) {
    numbers.push_back(group.buff_group);
    sizes.push_back(group.entries.size());
  }
  EXPECT_THAT(numbers, ElementsAre(5, 3, 9));
  EXPECT_THAT(sizes, ElementsAre(3u, 2u, 1u));
  EXPECT_EQ(groups.GetGroups()[0].entries[1], &list[2]);
  EXPECT_EQ(MainuiBuffGroups::CountGroups(list), 3);

  // A shorter list after a longer one leaves no stale group behind.
  const std::vector<BuffEntry> shorter = Buffs({{9, 1}});
  groups.Regroup(shorter);
  ASSERT_EQ(groups.GetGroups().size(), 1u);
  EXPECT_EQ(groups.GetGroups()[0].entries.size(), 1u);
  groups.Regroup({});
  EXPECT_TRUE(groups.GetGroups().empty());
}

TEST(MainuiBuffGroupsTest, TheCountShowsAtMostNineAndNewbieProtectionIsType93) {
  struct Case {
    int groups, shown;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{9, 9}, Case{10, 9}, Case{40, 9}}) {
    EXPECT_EQ(MainuiBuffGroups::ShownCount(c.groups), c.shown) << c.groups;
  }
  EXPECT_TRUE(MainuiBuffGroups::HasNewbieProtection(Buffs({{1, 4}, {2, 93}})));
  EXPECT_FALSE(MainuiBuffGroups::HasNewbieProtection(Buffs({{93, 4}})));
}

TEST(MainuiHeadRulesTest, OwnBarsCountAMissingMaximumAsOneAndTargetsKeepWhatTheyShowed) {
  struct Case {
    double value, max;
    double percent;
    std::string text;
  };
  for (const Case& c : {Case{0, 0, 0, "0/1"}, Case{5, -3, 500, "5/1"}, Case{1, 3, 100.0 / 3, "1/3"},
                        Case{123456789, 987654321, 100.0 * 123456789 / 987654321, "123456789/987654321"}}) {
    const MainuiHeadRules::BarValue own = MainuiHeadRules::OwnBar(c.value, c.max);
    EXPECT_DOUBLE_EQ(own.percent, c.percent) << c.text;
    EXPECT_EQ(own.text, c.text);
  }
  EXPECT_FALSE(MainuiHeadRules::TargetBar(5, 0));
  EXPECT_EQ(MainuiHeadRules::TargetBar(50, 200).value().text, "50/200");
  EXPECT_DOUBLE_EQ(MainuiHeadRules::TargetBar(50, 200).value().percent, 25);
}

TEST(MainuiIconRulesTest, IconsFillTheirAreasWithoutGaps) {
  namespace R = MainuiIconRules;
  EXPECT_EQ(R::BottomWidth(0), 0);
  EXPECT_EQ(R::SwitchButton(0).x, 90);
  EXPECT_EQ(R::SwitchButton(0).y, 0);
  EXPECT_EQ(R::BottomWidth(3), 213);
  EXPECT_EQ(R::BottomIcon(0).x, 25);
  EXPECT_EQ(R::BottomIcon(1).x, 96);
  EXPECT_EQ(R::BottomIcon(2).x, 167);
  EXPECT_EQ(R::SwitchButton(3).x, 257);
  EXPECT_EQ(R::SwitchButton(3).y, 60);
  // Ten grid icons: rows of 7 and 3 beside the boss icon, rows of 6 and 4 without it, where there is room.
  EXPECT_EQ(R::GridPerRow(true, 1000), 7);
  EXPECT_EQ(R::GridPerRow(false, 1000), 6);
  EXPECT_EQ(R::GridOffset(6, 7).x, 6 * 66 + 33);
  EXPECT_EQ(R::GridOffset(7, 7).x, 33);
  EXPECT_EQ(R::GridOffset(7, 7).y, 77 + 33);
  EXPECT_EQ(R::GridOffset(6, 6).x, 33);
  EXPECT_EQ(R::GridOffset(6, 6).y, 77 + 33);
  EXPECT_EQ(R::GridOffset(9, 6).x, 3 * 66 + 33);
  // Short of the month card, a row holds what fits, and one icon at the least.
  EXPECT_EQ(R::GridPerRow(true, 7 * 66 - 1), 6);
  EXPECT_EQ(R::GridPerRow(true, 4 * 66), 4);
  EXPECT_EQ(R::GridPerRow(false, 10), 1);
  // A first row of 4 short of the month card over later rows of 5: the fifth icon opens the second row,
  // the tenth the third.
  EXPECT_EQ(R::GridOffset(3, 4, 5).y, 33);
  EXPECT_EQ(R::GridOffset(4, 4, 5).x, 33);
  EXPECT_EQ(R::GridOffset(4, 4, 5).y, 77 + 33);
  EXPECT_EQ(R::GridOffset(8, 4, 5).x, 4 * 66 + 33);
  EXPECT_EQ(R::GridOffset(9, 4, 5).x, 33);
  EXPECT_EQ(R::GridOffset(9, 4, 5).y, 2 * 77 + 33);
  EXPECT_EQ(R::RightRowX(2), 175);
  EXPECT_EQ(R::RightRowWidth(3), 210);
  // Thirteen icons beside the boss icon keep to two rows: at full size where the rows hold 7 and 6; on
  // 1024 x 640 (rooms of 341 and 424, rows of 5 and 6) the icons shrink to 0.8, where the rows hold 6 and 7;
  // on 968 x 640 (285 and 368) to 0.7; where even that leaves a third row, the smallest scale stays.
  EXPECT_EQ(R::FitGrid(13, true, 7 * 66, 7 * 66).scale, 1);
  EXPECT_EQ(R::FitGrid(13, true, 341, 424).scale, 0.8);
  EXPECT_EQ(R::FitGrid(11, true, 341, 424).scale, 1);
  EXPECT_EQ(R::FitGrid(13, true, 285, 368).scale, 0.7);
  EXPECT_EQ(R::FitGrid(20, true, 285, 368).scale, 0.7);
}

TEST(MainuiIconRulesTest, EveryRowOfTheWindowGatesTheClick) {
  test::TestUi ui;
  const auto row = [](int click_level, std::optional<int> day = {}) {
    return FunOpenRow{.view_name = "Mail", .trigger_click_level = click_level, .open_day_click = day};
  };
  struct Case {
    std::vector<FunOpenRow> rows;
    int level, circle, day;
    std::optional<std::string> refusal;
  };
  for (const Case& c : {
           Case{{row(2000)}, 300, 1, 9, "该功能2转开启"},
           Case{{row(2000)}, 1, 2, 9, std::nullopt},  // A circle row sets no level limit.
           Case{{row(30)}, 29, 5, 9, "该功能30级开启"},
           Case{{row(10), row(40)}, 35, 0, 9, "该功能40级开启"},  // A tab row counts too.
           Case{{row(10, 3)}, 10, 0, 2, "该功能开服第3天开启"},
           Case{{row(10, 3)}, 10, 0, 3, std::nullopt},
           Case{{}, 1, 0, 0, std::nullopt},
       }) {
    EXPECT_EQ(MainuiIconRules::ClickRefusal(c.rows, c.level, c.circle, c.day), c.refusal)
        << c.level << " " << c.circle << " " << c.day;
  }
}

TEST(MainuiIconTableTest, ThePackagedTableHasItsRowsInOrder) {
  test::TestUi ui;
  const MainuiIconTable table = MainuiIconTable::Load();
  ASSERT_EQ(table.icons.size(), 39u);
  EXPECT_EQ(table.icons.front().res, "06");
  EXPECT_EQ(table.icons[19].remind_group2, "ChargeFirstLogin");
  EXPECT_EQ(table.icons[32].shows, MainuiIconRow::Shows::Never);
  EXPECT_EQ(table.icons.back().area, "top4");
}

TEST(MainuiIconTableTest, ABadRowIsLoggedAndLeftOut) {
  test::TestUi other;
  other.WriteModule("config/mainui_icons", R"({"icons": [
      {"area": "top3", "res": "11", "view_name": "Mail"},
      {"area": "side", "res": "12", "view_name": "Setting"},
      {"area": "top3", "res": "13", "view_name": "Setting", "shows": "sometimes"}]})");
  const MainuiIconTable bad = MainuiIconTable::Load();
  ASSERT_EQ(bad.icons.size(), 1u);
  EXPECT_EQ(bad.icons[0].view_name, "Mail");
  EXPECT_TRUE(other.log.Contains("[MainuiIconTable] bad icon row 1"));
  EXPECT_TRUE(other.log.Contains("[MainuiIconTable] bad icon row 2"));
}

}  // namespace
}  // namespace ostrel
