/*
 * Checks the ring table and the calculations built on it: finding rows, affordability, remind
 * numbers, the rows to list and the stars to light. Each ring type has a chain of rows linked by
 * nextRingId, and a row's index is its stage times 1000 plus its star, so 2001 is stage 2, star 1.
 * Ring id 0 stands for an empty slot, which is treated differently from a ring that its chain does
 * not know. Most calculations take all they need as arguments, while the remind numbers and the
 * current index are kept in the data object between calls.
 */
#include "client/game/specialring/SpecialRingData.h"

#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "engine/base/Json.h"
#include "support/DataFixture.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// Loads the packaged table anew for each test, so the ids and costs expected below change if that
// table does.
class SpecialRingDataTest : public DataFixture {
 protected:
  SpecialRingData data{SpecialRingConfig::Load()};
};

std::vector<int> Indexes(const std::vector<SpecialRingRow>& rows) {
  std::vector<int> indexes;
  for (const SpecialRingRow& row : rows) indexes.push_back(row.index);
  return indexes;
}

TEST_F(SpecialRingDataTest, ThePackagedChainsStartAtTheirFirstRingsAndEndAtMinusOne) {
  // A row is looked up by ring type and ring id together; 1177 opens the chain of type 1.
  const SpecialRingRow* first = data.getRingConfig().Row(1, 1177);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->index, 1001);
  EXPECT_EQ(first->needLevel, 70);
  EXPECT_EQ(first->needCoin, 10000);
  EXPECT_EQ(first->consumeCount, 2);
  EXPECT_EQ(first->nextRingId, 1178);
  for (int type = 1; type <= 3; ++type) {
    ASSERT_NE(data.getRingConfig().Row(type, *SpecialRingConfig::FirstRingId(type)), nullptr) << type;
    // A nextRingId of -1 marks the end of a chain, which is how the top ring is known to have no
    // further step.
    EXPECT_EQ(data.getRingConfig().Top(type)->nextRingId, -1) << type;
  }
}

TEST_F(SpecialRingDataTest, TabsGiveRingTypesByProfession) {
  struct Case {
    int tab;
    int profession;
    std::optional<int> type;
  };
  // The second tab depends on the profession: 1 gives type 2, while 2 and 3 give type 3. A
  // profession outside these, such as 0 or 7, falls back to type 1, and a tab without a ring gives
  // no type.
  for (const Case& c : {Case{TabIndex::special_ring_fuhuo, 1, 1}, Case{TabIndex::special_ring_mabi, 1, 2},
                        Case{TabIndex::special_ring_fuhuo, 2, 1}, Case{TabIndex::special_ring_mabi, 2, 3},
                        Case{TabIndex::special_ring_mabi, 3, 3}, Case{TabIndex::special_ring_mabi, 0, 1},
                        Case{TabIndex::special_ring_mabi, 7, 1}, Case{TabIndex::special_ring_huti, 1, {}}}) {
    EXPECT_EQ(SpecialRingData::ChangeIndexToType(c.tab, c.profession), c.type) << c.tab << " " << c.profession;
  }
}

TEST_F(SpecialRingDataTest, TheRemindIsOneExactlyWhenTheNextStepIsAffordable) {
  struct Case {
    int worn;
    RingHoldings holdings;
    int remind;
  };
  // Exactly the cost of the first ring; the cases that follow lower one amount at a time by one,
  // which pins each comparison as "at least".
  const RingHoldings ring_1177{.level = 70, .bind_coin = 10000, .material = 2};
  for (const Case& c : {
           Case{0, ring_1177, 1},                                                     // exactly enough
           Case{0, {.level = 69, .bind_coin = 10000, .material = 2}, 0},              // level short
           Case{0, {.level = 70, .bind_coin = 9999, .material = 2}, 0},               // coins short
           Case{0, {.level = 70, .bind_coin = 10000, .material = 1}, 0},              // material short
           Case{1177, {.level = 70, .bind_coin = 20000, .material = 8}, 1},           // the upgrade to 1178
           Case{1196, {.level = 999, .bind_coin = 1 << 30, .material = 1 << 30}, 0},  // top of the chain
           Case{4242, {.level = 999, .bind_coin = 1 << 30, .material = 1 << 30}, 0},  // not in the chain
       }) {
    // In the last two cases 1 << 30 still fits an int and covers any cost, so their 0 comes from
    // the lack of a next row and not from a shortage.
    EXPECT_EQ(data.CountRemind(1, c.worn, c.holdings), c.remind) << c.worn;
  }
}

TEST_F(SpecialRingDataTest, ARingMissingFromItsChainShowsAsTheChainsTop) {
  // An unknown ring is shown as the top of its chain and has no next row. An empty slot is the
  // reverse: no worn row, and the first ring as its next.
  const SpecialRingRow* row = data.WornRow(1, 4242);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ringId, data.getRingConfig().Top(1)->ringId);
  EXPECT_EQ(data.NextRow(1, 4242), nullptr);
  EXPECT_EQ(data.WornRow(1, 0), nullptr);
  EXPECT_EQ(data.NextRow(1, 0)->ringId, 1177);
}

TEST_F(SpecialRingDataTest, RemindsAreCountedPerSlotFromTheUnlockLevel) {
  RingHoldings holdings{.level = 70, .bind_coin = 10000, .material = 2, .worn = {0, 0}};
  // The last argument is the unlock level. Level 70 is below 71, so nothing is counted, even
  // though the holdings would pay for the step.
  EXPECT_FALSE(data.CanActivation(holdings, 1, 71));
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing1), 0);

  EXPECT_TRUE(data.CanActivation(holdings, 1, 70));
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing1), 1);
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing2), 1);  // 1077 costs the same

  // Both slots now hold a ring and are counted against the next step of that ring. Without
  // material both numbers go from 1 back to 0.
  holdings.worn = {1181, 1077};
  holdings.material = 0;
  data.CanActivation(holdings, 1, 70);
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing1), 0);
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing2), 0);

  // Below the unlock level the values stay as they were.
  data.SetRemindData(RemindName::SpecialRing1, 1);
  holdings.level = 10;
  data.CanActivation(holdings, 1, 70);
  EXPECT_EQ(data.GetRemindNum(RemindName::SpecialRing1), 1);
}

TEST_F(SpecialRingDataTest, SetRemindDataTellsAChangeAndAbsentCountsAsZero) {
  // An absent number already counts as 0, so storing 0 is no change. The result is true only when
  // the number differs from the one before.
  EXPECT_FALSE(data.SetRemindData(RemindName::SpecialRing1, 0));
  EXPECT_TRUE(data.SetRemindData(RemindName::SpecialRing1, 1));
  EXPECT_FALSE(data.SetRemindData(RemindName::SpecialRing1, 1));
  EXPECT_EQ(data.GetRemindNum("unknown"), 0);
}

TEST_F(SpecialRingDataTest, TheListShowsStageEndsBelowTheWornRowAndStageStartsAbove) {
  // Each stage gives one row. Ring 1003 stands for its own stage, and the stages above it show
  // their first rows.
  EXPECT_THAT(Indexes(data.RingListRows(1, 1003)), ElementsAre(1003, 2001, 3001, 4001));
  // With 2001 worn, stage 1 is finished and shows its last row, 1005.
  EXPECT_THAT(Indexes(data.RingListRows(1, 2001)), ElementsAre(1005, 2001, 3001, 4001));
  EXPECT_THAT(Indexes(data.RingListRows(1, 0)), ElementsAre(1001, 2001, 3001, 4001));
  // There is no chain for type 4, which gives an empty list and not a failure.
  EXPECT_TRUE(data.RingListRows(4, 1001).empty());
}

TEST_F(SpecialRingDataTest, StarsAreFullBelowOwnOnTheWornRowAndNoneAbove) {
  // The worn index comes first and the listed row second. With 2001 worn, row 1005 lies below and
  // has all 5 stars, while row 2001 has just its own 1.
  EXPECT_EQ(SpecialRingData::LitStars(1003, 1003), 3);
  EXPECT_EQ(SpecialRingData::LitStars(2001, 1005), 5);
  EXPECT_EQ(SpecialRingData::LitStars(2001, 2001), 1);
  EXPECT_EQ(SpecialRingData::LitStars(1003, 2001), 0);
}

TEST_F(SpecialRingDataTest, setCurRingIndexIsZeroForAnEmptySlotOrAForeignRing) {
  data.setCurRingIndex(1, 1179);
  EXPECT_EQ(data.curRingIndex(), 1003);
  data.setCurRingIndex(1, 0);
  EXPECT_EQ(data.curRingIndex(), 0);
  // Ring 1179 belongs to type 1, so under type 2 it gives 0. This differs from WornRow, which
  // falls back to the top of the chain.
  data.setCurRingIndex(2, 1179);
  EXPECT_EQ(data.curRingIndex(), 0);
}

TEST_F(SpecialRingDataTest, RowsWithoutARingAreLoggedAndLeftOut) {
  // The first row lacks a ringId and is dropped, while the second is kept although it has nothing
  // besides the two ids. The log message counts rows from 1.
  const auto table = Json::Parse(R"({"ReviveRing": [{"index": 1001}, {"index": 1002, "ringId": 5}]})");
  ASSERT_TRUE(table);
  const SpecialRingConfig config(*table);
  EXPECT_EQ(config.Chain(1)->size(), 1U);
  EXPECT_TRUE(log_.Contains("SpecialRingConfig: ReviveRing row 1 has no ringId or index"));
}

}  // namespace
}  // namespace ostrel::test
