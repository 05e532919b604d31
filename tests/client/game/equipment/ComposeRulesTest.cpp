/*
 * Checks the rules behind the compose pages without opening a window. The functions take the
 * equipment data and a page, and the page decides which table is listed, how materials are counted
 * and whether a suit gets a dot. Their answers also depend on the fake bag, role and item
 * configurations, which the tests change between calls to show that nothing is kept from an
 * earlier one.
 */
#include "client/game/equipment/view/ComposeRules.h"

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/game/common/TabIndex.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

class ComposeRulesTest : public testing::Test {
 protected:
  // Profession 1 is the one the tests start from; the small tables are already loaded into data
  // when this runs.
  ComposeRulesTest() { role.attrs[OBJ_ATTR::ACTOR_PROF] = 1; }

  Kernel kernel;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  EquipmentData data{EquipTables(SmallTables())};
};

// Compares addresses, so a page that returned a copy or another table with equal rows would fail.
// Pages without a table, known or not, get an empty list and no error.
TEST_F(ComposeRulesTest, EachPageListsItsOwnTableAndTheOthersNothing) {
  using namespace TabIndex;
  EXPECT_EQ(&ComposeRules::SuitListOf(data, compose_view_equip), &data.getEquipmentCompose_eq());
  EXPECT_EQ(&ComposeRules::SuitListOf(data, compose_view_Upgrade), &data.getEquipmentUpgrade_cfg());
  EXPECT_EQ(&ComposeRules::SuitListOf(data, compose_view_Upgrade2), &data.getEquipmentUpgrade_cfg2());
  EXPECT_EQ(&ComposeRules::SuitListOf(data, compose_view_wraithstone), &data.getDiamondCompoundCfg());
  EXPECT_EQ(&ComposeRules::SuitListOf(data, compose_view_materialy), &data.getMaterialyCfg());
  EXPECT_TRUE(ComposeRules::SuitListOf(data, compose_view_reincarnation).empty());
  EXPECT_TRUE(ComposeRules::SuitListOf(data, 9).empty());
}

TEST_F(ComposeRulesTest, HaveAndNeedFollowThePagesRule) {
  struct Case {
    int page;
    ComposeRow row;
    int64_t have, need, largest;
  };
  // Gives item 500 the conditions that place its two pieces in the range 1050 to 1059 used below.
  // The third number of itemLvl is the need, so the same 2 pieces satisfy a need of 2 and fall
  // short of 3.
  WithConds(items.configs[500], 1, 55, 1);
  bag.Put(0, {.item_id = 500, .num = 1});
  bag.Put(1, {.item_id = 500, .num = 1});
  bag.Put(2, {.item_id = 4201, .num = 10});
  bag.Put(3, {.item_id = 4201, .num = 5, .is_bind = 1});
  const Case cases[] = {
      {TabIndex::compose_view_equip, {.itemLvl = {1050, 1059, 2}}, 2, 2, 1},
      {TabIndex::compose_view_equip, {.itemLvl = {1050, 1059, 3}}, 2, 3, 0},
      // Bound and unbound stacks together; the last entry counts.
      {TabIndex::compose_view_wraithstone, {.consume = {Consume(9, 1), Consume(4201, 3)}}, 15, 3, 5},
      {TabIndex::compose_view_materialy, {.consume = {Consume(4201, 15)}}, 15, 15, 1},
      {TabIndex::compose_view_Upgrade, {}, 0, 0, 0},
  };
  // The largest count is have divided by need, rounded down: 15 / 3 = 5 and 2 / 3 = 0. A row
  // without materials has a need of 0 and must give 0, not a division.
  for (const Case& c : cases) {
    const EquipmentData::HaveNeed counts = ComposeRules::RowCount(data, c.page, c.row);
    EXPECT_EQ(counts.have, c.have) << c.page;
    EXPECT_EQ(counts.need, c.need) << c.page;
    EXPECT_EQ(ComposeRules::LargestCount(counts), c.largest) << c.page;
  }
}

TEST_F(ComposeRulesTest, WraithStoneRowsThatCanBeComposedComeFirstEachGroupByPosition) {
  // Enough for positions 3 and 1 but not for 4. Position 2 names no material and counts as not
  // composable, so it falls into the second group, and the order becomes 1, 3, 2, 4.
  bag.Put(0, {.item_id = 4203, .num = 3});
  bag.Put(1, {.item_id = 4201, .num = 3});
  std::vector<ComposeRow> rows = {{.posIndex = 4, .consume = {Consume(4204, 3)}},
                                  {.posIndex = 3, .consume = {Consume(4203, 3)}},
                                  {.posIndex = 2},
                                  {.posIndex = 1, .consume = {Consume(4201, 3)}}};
  EXPECT_THAT(ComposeRules::OrderWraithstoneRows(data, rows),
              ElementsAre(Field(&ComposeRow::posIndex, 1), Field(&ComposeRow::posIndex, 3),
                          Field(&ComposeRow::posIndex, 2), Field(&ComposeRow::posIndex, 4)));
}

TEST_F(ComposeRulesTest, TheHigherAdvanceShowsTheAdvancesImages) {
  EXPECT_EQ(ComposeRules::SuitIconName(TabIndex::compose_view_Upgrade2, 4, false), "suitIcon2_4");
  EXPECT_EQ(ComposeRules::SuitIconName(TabIndex::compose_view_Upgrade2, 4, true), "suitIcon2_4_select");
  EXPECT_EQ(ComposeRules::SuitIconName(TabIndex::compose_view_equip, 1, false), "suitIcon1_1");
  // Stones and materials can be made several at a time; god equipment cannot.
  EXPECT_TRUE(ComposeRules::ComposesMany(TabIndex::compose_view_wraithstone));
  EXPECT_TRUE(ComposeRules::ComposesMany(TabIndex::compose_view_materialy));
  EXPECT_FALSE(ComposeRules::ComposesMany(TabIndex::compose_view_god_equip));
}

TEST_F(ComposeRulesTest, SuitDotsOnlyOnTheEquipmentAndAdvancePages) {
  bag.Put(0, {.item_id = 228, .num = 3});
  // These 30 stones stay in the bag throughout, and the wraithstone page still gives no dot.
  bag.Put(1, {.item_id = 4201, .num = 30});
  const ComposeSuit& advance = data.getEquipmentUpgrade_cfg().front();
  EXPECT_TRUE(ComposeRules::SuitRemind(data, TabIndex::compose_view_Upgrade, 1, advance));
  const ComposeSuit& stones = data.getDiamondCompoundCfg().front();
  EXPECT_FALSE(ComposeRules::SuitRemind(data, TabIndex::compose_view_wraithstone, 1, stones));
  // The very suit that had a dot on the advance page has none here, so the page rules it out
  // before the bag is asked.
  EXPECT_FALSE(ComposeRules::SuitRemind(data, TabIndex::compose_view_god_equip, 1, advance));
  // Replaces the stack of 3, leaving it one short.
  bag.Put(0, {.item_id = 228, .num = 2});
  EXPECT_FALSE(ComposeRules::SuitRemind(data, TabIndex::compose_view_Upgrade, 1, advance));
}

TEST_F(ComposeRulesTest, TheConsumedPieceOfAnAdvanceRowIsFoundBySuitAndPosition) {
  using namespace TabIndex;
  // Looks the piece up by suit and position. A missing position, a missing suit and a page that is
  // no advance page all answer 0.
  EXPECT_EQ(ComposeRules::AdvanceConsumedId(data, compose_view_Upgrade, 1, 2), 229);
  EXPECT_EQ(ComposeRules::AdvanceConsumedId(data, compose_view_Upgrade, 1, 3), 0);
  EXPECT_EQ(ComposeRules::AdvanceConsumedId(data, compose_view_Upgrade, 2, 1), 0);
  EXPECT_EQ(ComposeRules::AdvanceConsumedId(data, compose_view_equip, 1, 1), 0);
  // The piece follows the role's sex at the time of the call: 230 in place of 229.
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  EXPECT_EQ(ComposeRules::AdvanceConsumedId(data, compose_view_Upgrade, 1, 2), 230);
}

TEST_F(ComposeRulesTest, TheReincarnationPickerTakesTheRowsTypeAndFirstCircleUpToSixteenPieces) {
  WithConds(items.configs[2300], 3, 1, 8);
  WithConds(items.configs[2301], 3, 1, 7);  // Another circle.
  WithConds(items.configs[2302], 2, 1, 8);  // Another type.
  // Type and circle both match here, so only the rule about the item itself keeps it out.
  WithConds(items.configs[2070], 3, 1, 8);  // Never composed.
  bag.Put(0, {.series = {1}, .item_id = 2301, .num = 1});
  bag.Put(1, {.series = {2}, .item_id = 2302, .num = 1});
  bag.Put(2, {.series = {3}, .item_id = 2070, .num = 1});
  // One piece more than the picker has cells, with series 10 to 26. The three unsuitable ones lie
  // in earlier slots and would come first if they were let through. Sixteen candidates in bag
  // order end at 25, which leaves out 26.
  for (int k = 0; k < 17; ++k) {
    bag.Put(3 + k, {.series = {static_cast<uint64_t>(10 + k)}, .item_id = 2300, .num = 1});
  }
  const std::vector<ItemRecord> candidates = ComposeRules::ReincarnCandidates(data, 3, 8);
  ASSERT_EQ(candidates.size(), ComposeRules::REINCARN_PICKER_CELLS);
  EXPECT_EQ(candidates.front().series, Identity{10});
  EXPECT_EQ(candidates.back().series, Identity{25});
  // A type or circle of 0 finds nothing, even with matching pieces for the other value.
  EXPECT_TRUE(ComposeRules::ReincarnCandidates(data, 0, 8).empty());
  EXPECT_TRUE(ComposeRules::ReincarnCandidates(data, 3, 0).empty());
}

}  // namespace
}  // namespace ostrel::test
