/*
 * Feeds consignment lists into ConsignData and checks what it hands back: end times worked out on
 * receipt, rows cleaned up by time left, and market rows filtered by the chosen category, level
 * and profession. The clock and the item lookup are passed in as functions, so a test moves time
 * by changing a number and makes an item unknown by leaving it out of a map. Choices are given as
 * positions counted from 1, not as the values in the table.
 */
#include "client/game/consign/ConsignData.h"

#include <gmock/gmock.h>

#include <map>

#include "client/game/bag/BagFixture.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "support/FakeRole.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Positions count from 1, so type 3 is the drug entry with value 10. The levels and circles are
// joined into one list for the "level" choice: 1 and 2 are levels, 3 and 4 circles, which makes 4
// the entry c2.
constexpr std::string_view TABLE = R"({
  "typeList": [{"name": "all", "value": 0}, {"name": "weapon", "value": 1}, {"name": "drug", "value": 10},
               {"name": "stuff", "value": 11}, {"name": "other", "value": 12}, {"name": "ring", "value": 13}],
  "levels": [{"name": "any", "value": 0}, {"name": "40", "value": 40}],
  "circles": [{"name": "c0", "value": 0}, {"name": "c2", "value": 2}],
  "jobs": [{"name": "any", "value": 0}, {"name": "warrior", "value": 1}]
})";
constexpr double NOW = 1'000'000;

ItemConfigRecord Kind(uint16_t id, uint8_t type, std::vector<ItemCondition> conds = {}) {
  return {.item_id = id, .type = type, .conds = std::move(conds)};
}

class ConsignDataTest : public testing::Test {
 protected:
  // Each kind stands for one filter case: 1 has a level and a profession condition, 2 has none, 3
  // has a circle, 4 a level under 40, and 5 a profession other than the warrior's.
  ConsignDataTest() {
    for (const ItemConfigRecord& kind :
         {Kind(1, 1, {{UseCondition::ucLevel, 50}, {UseCondition::ucJob, 1}}), Kind(2, 104),
          Kind(3, 100, {{UseCondition::ucMinCircle, 2}}), Kind(4, 3, {{UseCondition::ucLevel, 30}}),
          Kind(5, 120, {{UseCondition::ucJob, 2}})}) {
      configs[kind.item_id] = kind;
    }
  }

  // Market rows of the given items, each with the given seconds left.
  void Market(const std::vector<std::pair<uint16_t, uint32_t>>& rows) {
    // Handles count from 1 in the order given, so a test can tell which rows survived even when
    // they share an item id.
    SCSearchConsignItems message;
    for (uint32_t handle = 1; const auto& [item_id, left] : rows) {
      MarketListing row;
      row.item_data = Item(handle, item_id);
      row.remain_time = left;
      row.item_handle = handle++;
      message.item_list.push_back(row);
    }
    data.SetSearchConsignItemsData(message);
  }
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (const ConsignRow& row : data.GetSearchChoiceItemDataList().value_or(std::vector<ConsignRow>{}))
      ids.push_back(row.item_data.item_id);
    return ids;
  }
  // Sets all three choices, so that no case inherits a filter from the one before.
  void Choose(int type, int level, int profession) {
    data.SetNowChoiceData("type", type);
    data.SetNowChoiceData("level", level);
    data.SetNowChoiceData("profession", profession);
  }

  double now = NOW;
  std::map<int, ItemConfigRecord> configs;
  FakeRole role;
  // Both functions read the fixture when called, so later changes to now and configs take effect.
  // The contains check matters: configs[id] alone would insert an empty record and make an unknown
  // item look known.
  ConsignData data{Json::Parse(TABLE), [this] { return now; },
                   [this](int id) { return configs.contains(id) ? &configs[id] : nullptr; }};
};

TEST_F(ConsignDataTest, EndTimesAreFixedOnReceiptAndTheCleanUpDropsTheNearAndTheImplausible) {
  Market({{1, 5000}, {1, 100}});
  now += 80;  // The second row has 20 seconds left.
  ASSERT_TRUE(data.GetSearchConsignItemsData().has_value());
  EXPECT_EQ(data.GetSearchConsignItemsData()->item_num, 1);
  // In a ConsignRow remain_time holds the moment of the end, not the seconds left as in the
  // message. It therefore stays NOW + 5000 although 80 seconds have passed.
  EXPECT_THAT(data.GetSearchConsignItemsData()->item_list,
              ElementsAre(Field(&ConsignRow::remain_time, NOW + 5000)));

  now = NOW;
  // The limits on both sides: 30 seconds left is dropped and 31 kept; 691200 seconds, eight days,
  // is kept and one second more dropped. The new list replaces the earlier one.
  Market({{1, 30}, {1, 31}, {1, 691200}, {1, 691201}});
  EXPECT_THAT(data.GetSearchConsignItemsData()->item_list,
              ElementsAre(Field(&ConsignRow::item_handle, 2), Field(&ConsignRow::item_handle, 3)));
}

TEST_F(ConsignDataTest, TheFiltersFollowTheCategoryLevelCircleAndProfessionRules) {
  Market({{1, 600}, {2, 600}, {3, 600}, {4, 600}, {5, 600}, {99, 600}});  // Item 99 is not known yet.
  struct Case {
    int type, level, profession;
    std::vector<int> shown;
  };
  // Missing conditions are treated differently: an item without a level condition passes the level
  // filter, but one without a circle or profession condition fails those filters. For level 40 the
  // item's own level has to reach 40, so item 1 with 50 stays.
  const std::vector<Case> cases = {
      {1, 1, 1, {1, 2, 3, 4, 5, 99}},  // No condition at all: every row, the unknown one too.
      {2, 1, 1, {1}},                  // Weapons.
      {3, 1, 1, {2}},                  // Value 10: fast medicaments only.
      {4, 1, 1, {2, 3, 5}},            // 11 and 12: types from 100.
      {5, 1, 1, {2, 3, 5}},
      {6, 1, 1, {1, 2, 3, 4, 5}},  // 13: no category condition, and unknown items wait.
      {6, 2, 1, {1, 2, 3, 5}},     // Level 40: item 4 needs only 30; no level condition passes.
      {1, 4, 1, {3}},              // Circle 2: items without a circle condition are dropped.
      {1, 1, 2, {1}},              // Warriors: items without a profession condition are dropped.
  };
  for (const Case& c : cases) {
    Choose(c.type, c.level, c.profession);
    EXPECT_EQ(Shown(), c.shown) << c.type << " " << c.level << " " << c.profession;
  }
}

TEST_F(ConsignDataTest, ChoicesMixLevelsAndCirclesAndABadIndexIsTheFirst) {
  EXPECT_THAT(data.GetSearchChoiceData("level"), ElementsAre(Field(&ConsignChoice::search_type, "levels"),
                                                             Field(&ConsignChoice::search_type, "levels"),
                                                             Field(&ConsignChoice::search_type, "circles"),
                                                             Field(&ConsignChoice::search_type, "circles")));
  EXPECT_THAT(data.GetSearchChoiceData("colour"), IsEmpty());
  for (const int bad : {0, -3}) {
    data.SetNowChoiceData("type", bad);
    EXPECT_EQ(data.GetNowChoiceIndex("type"), 1);
  }
  // No position at all is handled like a bad one and falls back to the first entry.
  data.SetNowChoiceData("type", std::nullopt);
  EXPECT_EQ(data.GetNowChoiceData("type").value().name, "all");
}

TEST_F(ConsignDataTest, TheSellerIsTheRoleOnlyByName) {
  role.name = "ann";
  const ConsignRow own{.seller_name = "ann"};
  const ConsignRow other{.seller_name = "bob"};
  // The seller name is left empty here, which must not match the role; neither may a null row.
  const ConsignRow unnamed{};
  EXPECT_TRUE(ConsignData::GetItemSellerIsMe(&own));
  EXPECT_FALSE(ConsignData::GetItemSellerIsMe(&other));
  EXPECT_FALSE(ConsignData::GetItemSellerIsMe(&unnamed));
  EXPECT_FALSE(ConsignData::GetItemSellerIsMe(nullptr));
}

TEST_F(ConsignDataTest, NothingBeforeTheFirstListsAndOwnListingsAreNeverCleanedUp) {
  // An empty optional means that no list has arrived yet, which differs from a list without rows.
  EXPECT_FALSE(data.GetMyConsignItemsData().has_value());
  EXPECT_FALSE(data.GetSearchChoiceItemDataList().has_value());
  SCGetMyConsignItems own;
  // With 0 seconds left a market row would be dropped; an own listing stays, its end time being
  // NOW + 0.
  own.item_list.push_back(ConsignListing{.item_data = Item(1, 1), .remain_time = 0});
  data.SetMyConsignItemsData(own);
  EXPECT_EQ(data.GetMyConsignItemsData()->item_num, 1);
  EXPECT_EQ(data.GetMyConsignItemsData()->item_list[0].remain_time, NOW);
}

}  // namespace
}  // namespace ostrel::test
