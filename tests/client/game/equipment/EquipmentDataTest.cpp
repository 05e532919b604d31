/*
 * Tests EquipmentData without the controller: strengthening levels and costs, gem rows, washing
 * and the transfer between two pieces, compose marks and the lists the pages show. Three sources
 * are set up before a result is read: SmallTables for the rules, fake item configurations for a
 * piece's type, level and circle, and the fake bag and worn equipment for what the player has.
 * Setters such as SetStrengthList and SetWashChangeEquip change the stored state, and the getters
 * combine it with those sources. Expected costs and thresholds can be followed back to
 * SmallTables.
 */
#include "client/game/equipment/EquipmentData.h"

#include <gmock/gmock.h>

#include "EquipTablesFixture.h"
#include "client/events/OtherEventType.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// Makes one piece with up to four packed wash lines, where 0 means no line. 0x50005, for example,
// is type 5 with value 5, since the value sits above the lower 16 bits. The fifth field is fixed
// at 77.
ItemRecord Piece(uint64_t series, uint16_t item_id, std::array<int32_t, 4> smith = {}) {
  return {.series = {series},
          .item_id = item_id,
          .num = 1,
          .smith_1 = smith[0],
          .smith_2 = smith[1],
          .smith_3 = smith[2],
          .smith_4 = smith[3],
          .smith_5 = 77};
}

class EquipmentDataTest : public testing::Test {
 protected:
  // The body runs once the members exist, so the callback has a `fired` to write to. A replaced
  // list is recorded as nullopt and a single change as its slot.
  EquipmentDataTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    changes = GlobalEventSystem->Bind(OtherEventType::STRENGTH_INFO_CHANGE,
                                      [this](std::optional<int> slot) { fired.push_back(slot); });
  }

  Kernel kernel;
  LogCapture log;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  EquipmentData data{EquipTables(SmallTables())};
  std::vector<std::optional<int>> fired;
  // Declared after `fired` and so destroyed before it, which keeps the subscription from outliving
  // the vector its callback writes to.
  Subscription changes;
};

TEST_F(EquipmentDataTest, AListReplacesTheLevelsBySlotAndDropsSlotsOutsideTheRange) {
  data.SetStrengthList({{.slot = 7, .strengthen_level = 3}});
  // Slot 11 lies past the last slot, 10. Its record is dropped and logged while the rest of the
  // list is taken, so the total is 4 + 2 = 6.
  data.SetStrengthList({{.slot = 5, .strengthen_level = 4},
                        {.slot = 0, .strengthen_level = 2},
                        {.slot = 11, .strengthen_level = 9}});
  EXPECT_EQ(data.GetOneStrengthList(STRENGTH_INDEX::Bracelet).strengthen_level, 4);
  EXPECT_EQ(data.GetOneStrengthLvByEquipIndex(7), std::nullopt);  // The earlier list is gone.
  EXPECT_EQ(data.GetOneStrengthLvByEquipIndex(11), std::nullopt);
  EXPECT_EQ(data.GetStrengthList().size(), 2U);
  EXPECT_EQ(data.GetAllStrengthLevel(), 6);
  EXPECT_EQ(log.Count("dropped a strengthen record of slot\t11"), 1);
  EXPECT_THAT(fired, ElementsAre(std::nullopt, std::nullopt));

  data.StrengthenChange({.slot = 0, .strengthen_level = 3});
  // A change outside the range fires no event, so the line below gains only slot 0.
  data.StrengthenChange({.slot = 200, .strengthen_level = 3});
  EXPECT_THAT(fired, ElementsAre(std::nullopt, std::nullopt, 0));
  EXPECT_EQ(data.GetOneStrengthLvByEquipIndex(0), 3);
  // A slot without a record reads as a blank record with its own number. Asking must not store it,
  // because a stored level 0 would count as reported and pull down the suit's lowest level.
  const StrengthenRecord unknown = data.GetOneStrengthList(STRENGTH_INDEX::Shoes);
  EXPECT_EQ(unknown, (StrengthenRecord{.slot = STRENGTH_INDEX::Shoes}));
  EXPECT_FALSE(data.GetStrengthList().contains(STRENGTH_INDEX::Shoes));
}

TEST_F(EquipmentDataTest, TheSuitCountsOnlyReportedSlotsAndNotTheDecoration) {
  // With nothing reported the level is 0 and reaches no suit; the next goal is the first
  // threshold, 3.
  EXPECT_EQ(data.GetCurCoordinatesStrengthLvConfig().lowest_level, 0);
  EXPECT_EQ(data.GetCurCoordinatesStrengthLvConfig().row, nullptr);
  EXPECT_EQ(data.GetNextCoordinatesStrengthConfigByCurLevel().threshold, 3);

  // Slot 4 is the decoration, so on its own it leaves the suit without a level.
  data.SetStrengthList({{.slot = 4, .strengthen_level = 1}});
  EXPECT_EQ(data.GetCurCoordinatesStrengthLvConfig().lowest_level, 0);

  // The lowest of slots 0 and 1 is 7. Slot 4 is passed over despite its 1, and slots that are not
  // in the list do not count as 0. Level 7 reaches the suit of 6, and the next goal is 9.
  data.SetStrengthList({{.slot = 4, .strengthen_level = 1},
                        {.slot = 0, .strengthen_level = 8},
                        {.slot = 1, .strengthen_level = 7}});
  const auto suit = data.GetCurCoordinatesStrengthLvConfig();
  EXPECT_EQ(suit.lowest_level, 7);
  ASSERT_NE(suit.row, nullptr);
  EXPECT_EQ(suit.row->strengLv, 6);
  EXPECT_EQ(data.GetNextCoordinatesStrengthConfigByCurLevel().threshold, 9);
  // At the highest suit the threshold becomes 0 while the row is still the last one. A caller that
  // wants to know whether a goal is left must test the threshold and not the pointer.
  const auto top = data.GetNextCoordinatesStrengthConfigByCurLevel(9);
  EXPECT_EQ(top.threshold, 0);
  ASSERT_NE(top.row, nullptr);
  EXPECT_EQ(top.row->strengLv, 9);
}

TEST_F(EquipmentDataTest, GradesAndStarsLightTenStarsOnAMultipleOfTen) {
  // Level, then grade and stars. The cases above 0 fit a grade of (level - 1) / 10 and (level - 1)
  // % 10 + 1 stars: level 20 is grade 1 with ten stars and not grade 2 with none, and level 25 is
  // grade 2 with five.
  const std::pair<int, EquipmentData::GradeStar> cases[] = {
      {0, {0, 0}}, {7, {0, 7}}, {10, {0, 10}}, {11, {1, 1}}, {20, {1, 10}}, {25, {2, 5}}, {30, {2, 10}}};
  for (const auto& [level, form] : cases) EXPECT_EQ(EquipmentData::FormatStrengthStar(level), form) << level;
}

TEST_F(EquipmentDataTest, TheBetterHandIsTheRightOnlyWhenItIsStrictlyHigher) {
  EXPECT_EQ(data.GetBetterStrengthHandPos(EquipItemType::itBracelet), 0);
  // Slots 5 and 6 are the two bracelets. On a tie the answer stays 0, the left hand.
  data.SetStrengthList({{.slot = 5, .strengthen_level = 2}, {.slot = 6, .strengthen_level = 2}});
  EXPECT_EQ(data.GetBetterStrengthHandPos(EquipItemType::itBracelet), 0);
  data.StrengthenChange({.slot = 6, .strengthen_level = 3});
  EXPECT_EQ(data.GetBetterStrengthHandPos(EquipItemType::itBracelet), 1);
  // The bracelets' levels do not spill over to the rings, and a weapon answers 0.
  EXPECT_EQ(data.GetBetterStrengthHandPos(EquipItemType::itRing), 0);
  EXPECT_EQ(data.GetBetterStrengthHandPos(EquipItemType::itWeapon), 0);
}

TEST_F(EquipmentDataTest, SlotsAndPositionsMapBothWaysWithoutTheDecoration) {
  // The numbering keeps a gap at 4 for the decoration, where both directions give nullopt. 11 and
  // -1 fall outside the range.
  EXPECT_EQ(EquipmentData::GetStrengthIndex(6), STRENGTH_INDEX::BraceletR);
  EXPECT_EQ(EquipmentData::GetStrengthIndex(4), std::nullopt);
  EXPECT_EQ(EquipmentData::GetStrengthIndex(11), std::nullopt);
  EXPECT_EQ(EquipmentData::GetEquipIndex(STRENGTH_INDEX::Shoes), 10);
  EXPECT_EQ(EquipmentData::GetEquipIndex(4), std::nullopt);
  EXPECT_EQ(EquipmentData::GetEquipIndex(-1), std::nullopt);
  EXPECT_EQ(StoneEquipIndexOf(10), STONE_EQUIP_INDEX::Shoes);
}

TEST_F(EquipmentDataTest, AttributesAndCostsComeFromTheLevelsRow) {
  // Levels count from 1, so level 2 is the second row with its value of 20. Level 0, a level past
  // the last row and a slot outside the table give null and not a neighbouring row.
  ASSERT_NE(data.GetStrengthenAttrCfg(0, 2), nullptr);
  EXPECT_EQ(data.GetStrengthenAttrCfg(0, 2)->front().value, 20);
  EXPECT_EQ(data.GetStrengthenAttrCfg(0, 0), nullptr);
  EXPECT_EQ(data.GetStrengthenAttrCfg(0, 4), nullptr);
  EXPECT_EQ(data.GetStrengthenAttrCfg(11, 1), nullptr);
  EXPECT_EQ(data.GetStrengthenAttrCfg(-1, 1), nullptr);

  using Cost = EquipmentData::StrengthenCost;
  // The fields are the material's id, its count, the needYb and the amount of the type 3 entry.
  EXPECT_EQ(data.GetStrengthenConsume(0, 1), (Cost{1073, 1, 0, 1000}));
  EXPECT_EQ(data.GetStrengthenConsume(0, 2), (Cost{1074, 5, 0, 2000}));  // The later material counts.
  EXPECT_EQ(data.GetStrengthenConsume(0, 3), (Cost{1075, 3, 7, 0}));
  // Past the last level, at level 0 and for a slot without costs the result is an empty cost,
  // whose item_id is 0.
  EXPECT_EQ(data.GetStrengthenConsume(0, 4), Cost{});
  EXPECT_EQ(data.GetStrengthenConsume(0, 0), Cost{});
  EXPECT_EQ(data.GetStrengthenConsume(5, 1), Cost{});
  EXPECT_EQ(data.GetTopStrengthLevel(), 3);
}

TEST_F(EquipmentDataTest, AGemsPositionGivesItsLevelAndTheFirstRowItsProfession) {
  // 3030 is the 30th gem of the first row, counted from 1. At 15 levels to a profession that is
  // level 15 of the second, and position 31 starts the third at level 1.
  const auto slot = data.GetStoneSlot(3030);
  EXPECT_EQ(slot.row, 1);
  EXPECT_EQ(slot.position, 30);
  EXPECT_EQ(EquipmentData::GemLevelOf(30), 15);
  EXPECT_EQ(EquipmentData::GemLevelOf(31), 1);
  EXPECT_TRUE(data.GetIsProfStone(2, 3030));
  EXPECT_FALSE(data.GetIsProfStone(3, 3030));
  EXPECT_TRUE(data.GetIsProfStone(3, 3031));
  EXPECT_TRUE(data.GetIsProfStone(1, 3102));  // Shared rows serve every profession.
  EXPECT_TRUE(data.IsProfStone(3001));
  EXPECT_FALSE(data.IsStone(9));
  // An unknown gem is marked by row -1, while a row or position that does not exist gives nullopt.
  EXPECT_EQ(data.GetStoneSlot(9).row, -1);
  EXPECT_EQ(data.GetStoneSlotitem(2, 2), 3102);
  EXPECT_EQ(data.GetStoneSlotitem(2, 3), std::nullopt);
  EXPECT_EQ(data.GetStoneSlotitem(6, 1), std::nullopt);
  EXPECT_TRUE(EquipmentData::IsStoneEquip(EquipItemType::itShoes));
  EXPECT_FALSE(EquipmentData::IsStoneEquip(EquipItemType::itDecoration));
}

TEST_F(EquipmentDataTest, AWashAttributeUnpacksOnlyFromAValueAboveZero) {
  // The type is in the low byte, the second field in the next byte, and the value starts at bit
  // 16.
  EXPECT_EQ(WashAttr::Unpack((50 << 16) | (1 << 8) | 5), (WashAttr{5, 1, 50}));
  EXPECT_EQ(WashAttr::Unpack(0), std::nullopt);
  // The packed lines are signed integers, so a negative number is possible; like 0 it means there
  // is no line.
  EXPECT_EQ(WashAttr::Unpack(-5), std::nullopt);
  EXPECT_EQ(WashAttr::Unpack(WashAttr{23, 0, 1200}.Pack()), (WashAttr{23, 0, 1200}));
}

TEST_F(EquipmentDataTest, ThePreviewTakesEachLineTheSourceHasAndKeepsTheTargetsOthers) {
  const ItemRecord a = Piece(1, 228, {0x50005, 0, 0x20017, 0});
  const ItemRecord b = Piece(2, 229, {0x10005, 0x1000B, 0x10017, 0x1001B});
  const ItemRecord c = Piece(3, 230, {0, 0, 0, 0x1001B});
  data.SetWashChangeEquip(a);
  // One item is not enough for a preview.
  EXPECT_FALSE(data.GetPreViewEquip());
  data.SetWashChangeEquip(b);
  ASSERT_TRUE(data.GetPreViewEquip());
  EXPECT_EQ(data.GetPreViewEquip()->item_id, 229);
  EXPECT_EQ(data.GetPreViewEquip()->smith_1, 0x50005);
  EXPECT_EQ(data.GetPreViewEquip()->smith_2, 0x1000B);  // The source has no second line.
  EXPECT_EQ(data.GetPreViewEquip()->smith_3, 0x20017);
  EXPECT_EQ(data.GetPreViewEquip()->smith_4, 0x1001B);
  EXPECT_EQ(data.GetPreViewEquip()->smith_5, 77);  // The fifth stays the target's.

  // A third pick replaces the target and leaves the source, and the preview is worked out again
  // from the new pair.
  data.SetWashChangeEquip(c);
  EXPECT_EQ(data.GetWashChangeEquip()->series, a.series);
  EXPECT_EQ(data.GetNeedWashChangeEquip()->series, c.series);
  EXPECT_EQ(data.GetPreViewEquip()->series, c.series);
  EXPECT_EQ(data.GetPreViewEquip()->smith_1, 0x50005);
  EXPECT_EQ(data.GetPreViewEquip()->smith_4, 0x1001B);  // The target's own fourth line.
  data.InitWashChangeEquip();
  EXPECT_FALSE(data.GetWashChangeEquip() || data.GetNeedWashChangeEquip() || data.GetPreViewEquip());
}

TEST_F(EquipmentDataTest, TransferCandidatesGiveLinesFirstAndThenMatchTheSourcesTypeAndNeed) {
  // The numbers are type, level and circle. Measured against 228, item 229 falls short by one
  // level, 230 by one circle and 232 by its type, while 231 exceeds it.
  WithConds(items.configs[228], 3, 50, 3);
  WithConds(items.configs[229], 3, 49, 3);
  WithConds(items.configs[230], 3, 50, 2);
  WithConds(items.configs[231], 3, 90, 4);
  WithConds(items.configs[232], 1, 90, 4);
  worn.worn[2] = Piece(10, 231, {0x10005});
  bag.items = {{0, Piece(1, 228, {0x10005})},
               {1, Piece(2, 229)},
               {2, Piece(3, 230)},
               {3, Piece(4, 232)},
               {4, Piece(5, 228)}};
  const auto series_of = [](const std::vector<ItemRecord>& list) {
    std::vector<uint64_t> series;
    for (const ItemRecord& record : list) series.push_back(record.series.bits);
    return series;
  };
  // Without a source, a piece must have a line to give, which is true of series 10 and 1 alone.
  EXPECT_THAT(series_of(data.GetWashBagList()), ElementsAre(10, 1));  // Worn first, then the bag.

  // With a source chosen the list turns to targets. They need no lines of their own, so series 5
  // appears, and the source itself is left out.
  data.SetWashChangeEquip(bag.items[0]);
  EXPECT_THAT(series_of(data.GetWashBagList()), ElementsAre(10, 5));
  // The chosen target leaves the list too, although it would still match.
  data.SetWashChangeEquip(bag.items[4]);
  EXPECT_THAT(series_of(data.GetWashBagList()), ElementsAre(10));
}

TEST_F(EquipmentDataTest, TheWashListNeedsACircleAboveZeroAndNoLessThanTheRows) {
  // The rows ask for circle 3 from type 3 (30050) and circle 1 from type 1 (10080). The level is
  // not held against them: 229 passes at level 10, while 228 fails at level 99 because its circle
  // is 0.
  WithConds(items.configs[228], 3, 99, 0);
  WithConds(items.configs[229], 3, 10, 3);
  WithConds(items.configs[230], 3, 10, 2);
  WithConds(items.configs[231], 9, 10, 5);  // No row for its type.
  WithConds(items.configs[232], 1, 10, 1);
  // Item 999 has no configuration, so its type and circle are unknown and it is left out.
  bag.items = {{0, Piece(1, 228)}, {1, Piece(2, 229)}, {2, Piece(3, 230)},
               {3, Piece(4, 231)}, {4, Piece(5, 232)}, {5, Piece(6, 999)}};
  EXPECT_THAT(data.GetCanWashEquipList(),
              ElementsAre(Field(&ItemRecord::series, Identity{2}), Field(&ItemRecord::series, Identity{5})));
}

TEST_F(EquipmentDataTest, WashCostsAndTheirHighestValues) {
  bag.items = {{0, {.item_id = 1080, .num = 3}}, {1, {.item_id = 1080, .num = 2}}};
  const auto primary = data.GetCostConsumeNameAndNum(1);
  ASSERT_TRUE(primary);
  // Stacks of the same item are added up: 3 + 2 = 5.
  EXPECT_EQ(primary->have, 5);
  EXPECT_EQ(primary->need, 2);
  // The price covers the whole need: 2 pieces at a needYb of 20.
  EXPECT_EQ(primary->price, 40);
  // The second entry has a count of 0, which is taken as 1. It has no needYb either, and the price
  // then falls back to 100000.
  const auto higher = data.GetCostConsumeNameAndNum(2);
  EXPECT_EQ(higher->need, 1);
  EXPECT_EQ(higher->price, 100000);
  EXPECT_FALSE(data.GetCostConsumeNameAndNum(3));
  // The highest value for type 5 is the second number of finalAttr, 2000, and one less does not
  // qualify. The table has no second row, so asking for it gives false.
  EXPECT_TRUE(data.GetIsMaxValue(1, 5, 2000));
  EXPECT_FALSE(data.GetIsMaxValue(1, 5, 1999));
  EXPECT_FALSE(data.GetIsMaxValue(2, 5, 2000));
}

TEST_F(EquipmentDataTest, TheAppraisalDotNeedsAMaterialAndAnUnwashedWornPiece) {
  worn.worn[0] = Piece(1, 228, {0x10005});
  // The answer is 1 for a piece that has a wash line, 0 for an empty position and 2 for a worn
  // piece without lines.
  EXPECT_EQ(data.GetEquipIsAppraisalByEquipIndex(0), 1);
  EXPECT_EQ(data.GetEquipIsAppraisalByEquipIndex(1), 0);
  EXPECT_EQ(data.GetAppraisalEquipRemind(), 0);
  worn.worn[10] = Piece(2, 229);
  EXPECT_EQ(data.GetEquipIsAppraisalByEquipIndex(10), 2);
  EXPECT_EQ(data.GetAppraisalEquipRemind(), 0);
  // The unwashed piece at position 10 gave no mark by itself; one of the material completes the
  // condition.
  bag.Put(3, {.item_id = 1082, .num = 1});
  EXPECT_EQ(data.GetAppraisalEquipRemind(), 1);
}

TEST_F(EquipmentDataTest, ComposeDotsCountWholeRunsAndFollowTheBag) {
  bag.Put(0, {.item_id = 228, .num = 7});
  EXPECT_EQ(data.GetData(2), 1);
  // 7 / 3 leaves two whole runs. GetOneSuitMind returns that number, while GetData gives just the
  // mark of 1.
  EXPECT_EQ(data.GetOneSuitMind(2, data.getEquipmentUpgrade_cfg().front().items), 2);
  EXPECT_EQ(data.GetData(3), 0);
  EXPECT_EQ(data.GetData(4), 0);
  bag.Put(0, {.item_id = 228, .num = 2});
  EXPECT_EQ(data.GetData(2), 0);

  // Sex 1 picks the second list. The two pieces of 228 are too few there as well, so the mark has
  // to come from the three of 230.
  role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  bag.Put(1, {.item_id = 230, .num = 3});
  EXPECT_EQ(data.GetData(2), 1);  // Only the second sex's list takes item 230.
  // Profession 0 has no tables, so the lists are empty. The mark goes out although the bag has not
  // changed, so a count made for the earlier profession must not be used again.
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 0;
  EXPECT_TRUE(data.getEquipmentUpgrade_cfg().empty());
  EXPECT_TRUE(data.getEquipmentCompose_eq().empty());
  EXPECT_EQ(data.GetData(2), 0);
}

TEST_F(EquipmentDataTest, EquipmentCompositionCountsPiecesWithinBothRanges) {
  // Level 55 with circle 1 falls in the range 1050 to 1059, and level 65 without a circle in 60 to
  // 69.
  WithConds(items.configs[500], 1, 55, 1);
  WithConds(items.configs[501], 1, 65, 0);
  bag.Put(0, {.item_id = 500, .num = 1});
  EXPECT_EQ(data.getEQCountByLevel({1050, 1059, 2}), 1);
  // The first row needs two pieces and the bag has one.
  EXPECT_EQ(data.GetData(1), 0);
  bag.Put(1, {.item_id = 500, .num = 1});
  EXPECT_EQ(data.GetData(1), 1);
  bag.Remove(0);
  bag.Remove(1);
  bag.Put(2, {.item_id = 501, .num = 1});
  // The second row needs a single piece, so item 501 is enough by itself.
  EXPECT_EQ(data.GetData(1), 1);
  // Level 65 would suit 60 to 69, but this range asks for circle 1 and the piece has none.
  EXPECT_EQ(data.getEQCountByLevel({1060, 1069}), 0);
}

TEST_F(EquipmentDataTest, ANewConfigurationIsCountedWithoutABagChange) {
  bag.Put(0, {.item_id = 500, .num = 1});
  bag.Put(1, {.item_id = 500, .num = 1});
  // Item 500 has no configuration yet, so its level cannot be judged and the two pieces do not
  // count.
  EXPECT_EQ(data.GetData(1), 0);
  // The configuration arrives while the bag stays as it is. A count remembered from the call above
  // would still be 0 here.
  WithConds(items.Deliver(500), 1, 55, 1);
  EXPECT_EQ(data.GetData(1), 1);
}

TEST_F(EquipmentDataTest, TheStoneDotComparesEachLevelsCountWithItsComposition) {
  // The keys are row and level, the value is the number of gems. Two gems of level 2 in row 2 are
  // one short of the three needed; row 5 has nine but no composition, so it adds nothing.
  bag.stones = {{2, {{2, 2}}}, {5, {{1, 9}}}};
  EXPECT_EQ(data.GetComposeStoneRemind(), 0);
  bag.stones[2][2] = 3;
  EXPECT_EQ(data.GetComposeStoneRemind(), 1);
}

TEST_F(EquipmentDataTest, ReincarnationMarksNeedACandidateAndTheMaterial) {
  // 2070 would fit by type and circle, but it is listed in NoCanComposeID. That leaves 600 as the
  // only candidate.
  WithConds(items.configs[2070], 3, 1, 8);
  WithConds(items.configs[600], 3, 1, 8);
  bag.Put(0, {.item_id = 2107, .num = 5});
  bag.Put(1, {.item_id = 2070, .num = 1});  // Never a candidate.
  EXPECT_EQ(data.GetReincarnComposeRemind(), 0);
  bag.Put(2, {.item_id = 600, .num = 1});
  EXPECT_EQ(data.GetReincarnComposeRemind(), 1);
  // The first argument sets how narrow the question is: 1 covers everything, 2 one operatorType,
  // and 3 one entry within that type.
  EXPECT_EQ(data.GetReincarnSuitRemind(1), 1);
  EXPECT_EQ(data.GetReincarnSuitRemind(2, 1), 1);
  EXPECT_EQ(data.GetReincarnSuitRemind(3, 1, 1), 1);
  EXPECT_EQ(data.GetReincarnSuitRemind(2, 2), 0);

  bag.Put(3, {.item_id = 2109, .num = 2});
  bag.Put(4, {.item_id = 2047, .num = 1});
  EXPECT_EQ(data.GetReincarnComposeRemind(), 2);  // The advance too.
  EXPECT_EQ(data.GetReincarnSuitRemind(3, 2, 1), 1);

  // Without item 600 both marks go out. The advance's two items are still in the bag, so its mark
  // depends on a candidate too.
  bag.Remove(2);
  EXPECT_EQ(data.GetReincarnComposeRemind(), 0);
  EXPECT_EQ(data.GetReincarnSuitRemind(1), 0);
}

TEST_F(EquipmentDataTest, ReincarnationConsumesFollowTheRowsKindProfessionAndSex) {
  const ReincarnSuit& advance = data.Tables().Reincarnation().Advanced.front();
  // An advance has one list per profession, and its two entries come back separately: the first as
  // material, the second as equipment. The composition below has a material only.
  const auto [material, equipment] = data.GetReincarnComposeConsumeData(2, &advance.items.front());
  ASSERT_TRUE(material && equipment);
  EXPECT_EQ(material->item_id, 2109);
  EXPECT_EQ(equipment->item_id, 2047);
  const ReincarnSuit& compose = data.Tables().Reincarnation().Composite.front();
  const auto composed = data.GetReincarnComposeConsumeData(1, &compose.items.front());
  EXPECT_EQ(composed.material->item_count, 5);
  EXPECT_FALSE(composed.equipment);
  EXPECT_FALSE(data.GetReincarnComposeConsumeData(1, nullptr).material);
  // The row holds lists for three professions, so the fourth gets no material.
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 4;
  EXPECT_FALSE(data.GetReincarnComposeConsumeData(2, &advance.items.front()).material);
}

TEST_F(EquipmentDataTest, TheWashItemIsKeptOnlyWhenTheSeriesMatches) {
  bag.items[4] = Piece(9, 228);
  // The slot alone does not identify a piece, since another one may be lying there. Both a
  // different series and a missing one leave no wash item.
  data.SetWashItemSeries(4, Identity{8});
  EXPECT_FALSE(data.GetTempItemSeries());
  data.SetWashItemSeries(4, std::nullopt);
  EXPECT_FALSE(data.GetTempItemSeries());
  data.SetWashItemSeries(4, Identity{9});
  EXPECT_EQ(data.GetTempItemSeries()->item_id, 228);
  // Lines are counted from 1 to 5. A number past the end or a null item gives 0, the same as an
  // empty line.
  EXPECT_EQ(EquipmentData::GetAppraisalValByIndex(&bag.items[4], 5), 77);
  EXPECT_EQ(EquipmentData::GetAppraisalValByIndex(&bag.items[4], 6), 0);
  EXPECT_EQ(EquipmentData::GetAppraisalValByIndex(nullptr, 1), 0);
}

TEST_F(EquipmentDataTest, TheGemPageListsHighLevelEquipmentAndSortsGemsByLevelThenRow) {
  WithConds(items.configs[228], EquipItemType::itWeapon, 60, 0);
  WithConds(items.configs[229], EquipItemType::itWeapon, 59, 0);
  WithConds(items.configs[230], EquipItemType::itDecoration, 90, 0);
  // Indexing the map is enough to add a blank configuration. Item 3999 gets none and is in no gem
  // row, and it does not appear in the lists below.
  items.configs[3101];
  items.configs[3002];
  items.configs[3017];  // Level 2 of the second profession.
  items.configs[3005];
  items.configs[900].conds = {{UseCondition::ucJob, 2}};
  bag.items = {{0, Piece(1, 228)},  {1, Piece(2, 229)},  {2, Piece(3, 230)},  {3, Piece(4, 3101)},
               {4, Piece(5, 3002)}, {5, Piece(6, 3017)}, {6, Piece(7, 3005)}, {7, Piece(8, 3999)}};
  worn.worn[0] = Piece(9, 228);
  // The page lists are built from the bag and the worn equipment, so both are filled first.
  data.InitStoneEquipList();
  const auto series_of = [](const EquipmentData::GemPageList& list) {
    std::vector<uint64_t> series;
    for (const auto& entry : list) series.push_back(entry ? entry->series.bits : 0);
    return series;
  };
  // A 0 is an empty place: the equipment lists are padded to six entries and the gem list to
  // eight. Of the bag's equipment only the level 60 weapon gets in; 59 is too low, and a
  // decoration takes no gems.
  EXPECT_THAT(series_of(data.GetStoneBagEquip()), ElementsAre(1, 0, 0, 0, 0, 0));
  EXPECT_THAT(series_of(data.GetStoneRoleEquip()), ElementsAre(9, 0, 0, 0, 0, 0));
  // The gem levels are 5, 2, 2 and 1, highest first.
  EXPECT_THAT(series_of(data.GetBagStoneList()), ElementsAre(7, 5, 6, 4, 0, 0, 0, 0));
  // Item 900 is for job 2, so the first profession's 3005 and 3002 drop out, while 3017 and the
  // shared 3101 stay.
  EXPECT_THAT(series_of(data.GetBagStoneList(900)), ElementsAre(6, 4, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(data.GetBagStoneList(228).size(), 8U);
}

}  // namespace
}  // namespace ostrel::test
