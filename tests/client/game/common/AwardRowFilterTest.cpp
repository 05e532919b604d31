// Which rows of an award list a role sees, by the rule of the table that holds the list.

#include "client/game/common/AwardRowFilter.h"

#include <gmock/gmock.h>

#include <string>

namespace ostrel {
namespace {

// Rows named by their id: which condition they carry.
constexpr const char* ROWS = R"([
  {"id": 1},
  {"id": 2, "job": 2},
  {"id": 3, "job": 0},
  {"id": 4, "sex": 1},
  {"id": 5, "sex": -1},
  {"id": 6, "job": 2, "sex": 0},
  {"job": 2},
  "not a row"
])";

std::vector<int> Seen(const AwardRowRule& rule, AwardRole role) {
  std::vector<int> ids;
  for (const Json& row : FilterAwardRows(*Json::Parse(ROWS), rule, role)) ids.push_back(row["id"].AsInt(-1));
  return ids;
}

TEST(AwardRowFilterTest, EachTablesRuleKeepsTheRowsOfTheRolesProfessionAndSex) {
  struct Case {
    std::string what;
    AwardRowRule rule;
    AwardRole role;
    std::vector<int> ids;  // -1 for the row without an id.
  };
  const Case cases[] = {
      // Shared reward lists and the daily recharge: a job is the whole profession, a sex of -1 is any.
      {"list, 2/0", REWARD_LIST_RULE, {2, 0}, {1, 2, 5, 6, -1}},
      {"list, 1/1", REWARD_LIST_RULE, {1, 1}, {1, 4, 5}},
      {"list, 12/0", REWARD_LIST_RULE, {12, 0}, {1, 5}},
      // VIP level gifts and the level-up gift: a job of 0 is any profession too.
      {"vip, 2/0", VIP_GIFT_RULE, {2, 0}, {1, 2, 3, 5, 6, -1}},
      {"vip, 1/1", VIP_GIFT_RULE, {1, 1}, {1, 3, 4, 5}},
      {"level gift, 3/1", LEVEL_GIFT_RULE, {3, 1}, {1, 3, 4, 5}},
      // First recharge: the base profession (value modulo 10), an exact sex, and only rows with an id.
      {"first, 12/0", FIRST_RECHARGE_RULE, {12, 0}, {1, 2, 6}},
      {"first, 2/1", FIRST_RECHARGE_RULE, {2, 1}, {1, 2, 4}},
      {"first, 1/0", FIRST_RECHARGE_RULE, {1, 0}, {1}},
      // No rule keeps every row that is an object.
      {"none", AwardRowRule{}, {1, 0}, {1, 2, 3, 4, 5, 6, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Seen(c.rule, c.role), c.ids) << c.what;
}

TEST(AwardRowFilterTest, AMissingListIsEmpty) {
  EXPECT_TRUE(FilterAwardRows(Json{}, REWARD_LIST_RULE, {1, 0}).empty());
}

}  // namespace
}  // namespace ostrel
