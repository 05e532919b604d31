/*
 * Checks how RoleData turns attribute types and values into text for the player. A single value
 * gets the unit of its type, a list of bonuses becomes rows in which a minimum and its maximum are
 * joined, and the content text puts one row on each line with optional colours. The functions
 * under test are static, so the tests pass plain lists and need no role.
 */
#include <gtest/gtest.h>

#include "client/game/common/Colors.h"
#include "client/game/role/RoleData.h"
#include "protocolcommon/GameAttributeType.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using namespace GAME_ATTRIBUTE_TYPE;
using RoleDataTextTest = test::DataFixture;

TEST_F(RoleDataTextTest, ValueTextsFollowTheTypesUnit) {
  struct Case {
    int type;
    double value;
    const char* text;
  };
  // Three kinds of unit meet here. Fractions are multiplied by 100, so 0.05 reads "5%";
  // ten-thousandths are divided by 100 and keep two decimals, so 1500 reads "15.00%"; durations
  // get the sign for seconds. Any other type shows its bare number.
  const Case cases[] = {
      {MAX_HP_ADD, 2500, "2500"},
      {MAX_HP_ADD, 12.5, "12.5"},
      {MAX_HP_POWER, 0.05, "5%"},  // 500 on the wire.
      {MAX_HP_POWER, 0.07, "7%"},  // Not 7.000000000000001.
      {PHYSICAL_ATTACK_MIN_POWER, 0.1, "10%"},
      {DIZZY_RATE_ADD, 5, "0.05%"},
      {CRIT_RATE_REDUCE, 1500, "15.00%"},
      {aMonsterDamageRateDesc, 1, "0.01%"},
      {Dizzy, 3, "3秒"},
      {CONTROL_SKILL_IMMUNE, 1.5, "1.5秒"},
      {DIE_REFRESH_HP_PRO, 10, "10秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(RoleData::FormatValueStr(c.type, c.value), c.text);
  }
}

TEST_F(RoleDataTextTest, PercentageTypesAreTheFloatAndTheTenThousandthOnes) {
  EXPECT_TRUE(RoleData::IsPercentageAttr(MAX_HP_POWER));
  EXPECT_TRUE(RoleData::IsPercentageAttr(ADD_MAX_INNER_PERCENT));
  EXPECT_FALSE(RoleData::IsPercentageAttr(MAX_HP_ADD));
  EXPECT_FALSE(RoleData::IsPercentageAttr(Dizzy));
  // Both kinds of percentage pass IsPercentageAttr, but this narrower question is true only for
  // ten-thousandths. MAX_HP_POWER holds a fraction, so mixing the two up would scale its value
  // wrongly.
  EXPECT_FALSE(RoleData::IsTenThousandPerAttr(MAX_HP_POWER));
}

TEST_F(RoleDataTextTest, AMinimumAndItsMaximumShowAsOneRowWhereTheMinimumStands) {
  const std::vector<AttrBonus> bonuses = {
      {MAX_HP_ADD, 100}, {PHYSICAL_ATTACK_MIN_ADD, 10}, {PHYSICAL_ATTACK_MAX_ADD, 20}};
  // Three bonuses give two rows. The maximum loses its own row and moves into type_r and value_r
  // of the minimum's row, which is named without saying minimum or maximum.
  EXPECT_EQ(RoleData::FormatRoleAttrStr(bonuses),
            (std::vector<AttrRow>{
                {.type_str = "生命", .value_str = "100", .type = MAX_HP_ADD, .value = 100},
                {.type_str = "物理攻击",
                 .value_str = "10-20",
                 .type = PHYSICAL_ATTACK_MIN_ADD,
                 .value = 10,
                 .type_r = PHYSICAL_ATTACK_MAX_ADD,
                 .value_r = 20},
            }));
}

TEST_F(RoleDataTextTest, RowsOfBonusLists) {
  struct Case {
    const char* what;
    std::vector<AttrBonus> bonuses;
    bool is_range;
    // Left empty, no bonus is filtered out by job.
    std::optional<int> job;
    std::vector<std::string> value_texts;
  };
  // The third number of a bonus is its job, and a bonus without one suits every job. In "other job
  // dropped", job 1 loses the value 1 meant for job 2 and keeps 2 and 3. The filter works before
  // the pairing, so a minimum whose maximum belongs to another job stands alone as "10". A maximum
  // given twice counts with its last value, hence "1-8".
  const Case cases[] = {
      {"pair", {{PHYSICAL_ATTACK_MIN_ADD, 10}, {PHYSICAL_ATTACK_MAX_ADD, 20}}, true, {}, {"10-20"}},
      {"pair, maximum first", {{ALL_MAX_ATTACK, 9}, {ALL_MIN_ATTACK, 3}}, true, {}, {"3-9"}},
      {"no ranges", {{PHYSICAL_ATTACK_MIN_ADD, 10}, {PHYSICAL_ATTACK_MAX_ADD, 20}}, false, {}, {"10", "20"}},
      {"maximum alone", {{PHYSICAL_ATTACK_MAX_ADD, 20}}, true, {}, {"20"}},
      {"later value wins",
       {{MAGIC_DEFENCE_MIN_ADD, 1}, {MAGIC_DEFENCE_MAX_ADD, 2}, {MAGIC_DEFENCE_MAX_ADD, 8}},
       true,
       {},
       {"1-8"}},
      {"percent pair", {{MAGIC_ATTACK_MIN_POWER, 0.1}, {MAGIC_ATTACK_MAX_POWER, 0.2}}, true, {}, {"10%-20%"}},
      {"other job dropped", {{MAX_HP_ADD, 1, 2}, {MAX_HP_ADD, 2, 1}, {MAX_HP_ADD, 3}}, true, 1, {"2", "3"}},
      {"no job given keeps all", {{MAX_HP_ADD, 1, 2}, {MAX_HP_ADD, 2, 1}}, true, {}, {"1", "2"}},
      {"other job's maximum breaks the pair",
       {{PHYSICAL_ATTACK_MIN_ADD, 10, 1}, {PHYSICAL_ATTACK_MAX_ADD, 20, 2}},
       true,
       1,
       {"10"}},
      {"empty", {}, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> texts;
    for (const AttrRow& row : RoleData::FormatRoleAttrStr(c.bonuses, c.is_range, c.job))
      texts.push_back(row.value_str);
    // Comparing the whole list checks the number and order of the rows along with their texts.
    EXPECT_EQ(texts, c.value_texts);
  }
}

TEST_F(RoleDataTextTest, AnUnnamedTypeGetsAnEmptyName) {
  // A type without a name still gets its row and value; only the name stays empty, and no error is
  // logged.
  const std::vector<AttrRow> rows = RoleData::FormatRoleAttrStr({{999, 4}});
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].type_str, "");
  EXPECT_EQ(rows[0].value_str, "4");
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(RoleDataTextTest, ContentIsOneLinePerRowWithOptionalColours) {
  const std::vector<AttrBonus> bonuses = {{MAX_HP_ADD, 100}, {MAX_MP_POWER, 0.5}};
  EXPECT_EQ(RoleData::FormatAttrContent({}), "");
  // The line break stands between rows only, so the text does not end with one.
  EXPECT_EQ(RoleData::FormatAttrContent(bonuses), "生命：100\n魔法加成：50%");
  // The colour is written as six hex digits inside the markup, and the colon stays outside both
  // coloured parts.
  EXPECT_EQ(RoleData::FormatAttrContent({{MAX_HP_ADD, 100}},
                                        {.type_str_color = COLOR3B::RED, .value_str_color = COLOR3B::GREEN}),
            "{wordcolor;ff2828;生命}：{wordcolor;1eff00;100}");
  // Each colour is optional by itself: without one for the name, only the value is wrapped.
  EXPECT_EQ(RoleData::FormatAttrContent({{MAX_HP_ADD, 100}}, {.value_str_color = COLOR3B::WHITE}),
            "生命：{wordcolor;ffffff;100}");
}

TEST_F(RoleDataTextTest, ZeroListsKeepTheTypesInOrder) {
  const std::vector<AttrBonus> zeros = RoleData::SetZeroAttrList({{MAX_HP_ADD, 5, 1}, {Dizzy, 2}});
  ASSERT_EQ(zeros.size(), 2U);
  EXPECT_EQ(zeros[0].type, MAX_HP_ADD);
  EXPECT_EQ(zeros[1].type, Dizzy);
  // The inputs were 5 and 2, so a value that was not reset would leave a sum of 5, 2 or 7.
  EXPECT_EQ(zeros[0].value + zeros[1].value, 0);
  EXPECT_TRUE(RoleData::SetZeroAttrList({}).empty());
}

}  // namespace
}  // namespace ostrel
