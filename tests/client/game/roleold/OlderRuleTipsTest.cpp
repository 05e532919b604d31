/*
 * Checks what the rule tips work out for strengthening, gems and suits. Tests put strengthening
 * levels or gear into the fixture, then call BuildRuleTipRecord or RuleTipTier. Both take only the
 * tip type, so the data must be in place before the call. The gem and suit records pair the
 * reached tier with the next one, holding piece counts for both and a 0 or 1 per equipment slot.
 */
#include "client/game/roleold/OlderRuleTips.h"

#include <gmock/gmock.h>

#include "client/game/role/EquipFixture.h"
#include "client/game/role/RoleRuleData.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"

namespace ostrel::test {
namespace {

using namespace EquipIndex;

constexpr int TIERS = 10;
constexpr int SUIT_SLOTS[] = {Weapon, Dress,  Helmet, Necklace, Bracelet,
                              Ring,   Girdle, Shoes,  Lingyu,   Lingdun};

class OlderRuleTipsTest : public EquipTierFixture {
 protected:
  // A gem of that level in the i-th slot whose gems count (the gem at that position of the row).
  void WearGem(size_t at, int gem_level) {
    // GEM_SLOTS pairs an equipment slot with the gem's position in that slot's row.
    WearIn(GEM_SLOTS[at].first, NO_SUIT, gem_level, GEM_SLOTS[at].second);
  }
  void WearGems(int gem_level, size_t pieces = 10) {
    // GEM_SLOTS is indexed without a check, so pieces must not exceed its length.
    for (size_t at = 0; at < pieces; ++at) WearGem(at, gem_level);
  }
};

TEST_F(OlderRuleTipsTest, WithNothingEarnedEveryTierIsZeroAndTheFirstTierIsShown) {
  for (const RuleTipType type : {RuleTipType::QiangHua, RuleTipType::Gem, RuleTipType::EquipSuit}) {
    EXPECT_EQ(RuleTipTier(type), 0) << static_cast<int>(type);
  }
  const RuleTipRecord gems = BuildRuleTipRecord(RuleTipType::Gem);
  EXPECT_EQ(gems.next_level, 1);
  EXPECT_EQ(gems.min_num, 0);
}

TEST_F(OlderRuleTipsTest, TheStrengtheningRecordCarriesTheTotalAndItsTier) {
  strengthening_.SetStrengthList({{.slot = 1, .strengthen_level = 50}, {.slot = 2, .strengthen_level = 41}});
  const RuleTipRecord record = BuildRuleTipRecord(RuleTipType::QiangHua);
  // 50 + 41 = 91, and that total lands in tier 2.
  EXPECT_EQ(record.qianghua_level, 91);
  EXPECT_EQ(record.level, 2);
  EXPECT_EQ(RuleTipTier(RuleTipType::QiangHua), 2);
}

TEST_F(OlderRuleTipsTest, TheGemRecordCountsThePiecesOfEachTierAndFlagsTheNextTiersSlots) {
  WearGems(3, 9);
  WearGem(9, 2);  // Nine of level 3 and one of level 2: tier 2.
  const RuleTipRecord record = BuildRuleTipRecord(RuleTipType::Gem);
  EXPECT_EQ(record.level, 2);
  EXPECT_EQ(record.next_level, 3);
  EXPECT_EQ(record.min_num, 10);
  EXPECT_EQ(record.max_num, 10);
  // Only the nine level 3 gems count here, while min_num also takes in the level 2 one.
  EXPECT_EQ(record.next_num, 9);
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[0].first), 1);
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[9].first), 0);  // Level 2 is short of tier 3.
}

TEST_F(OlderRuleTipsTest, AtTheLastGemTierTheRecordFlagsTheLastTierNotOnePast) {
  WearGems(TIERS);
  const RuleTipRecord record = BuildRuleTipRecord(RuleTipType::Gem);
  ASSERT_EQ(record.level, TIERS);
  // No tier follows 10, so the count is 0, yet the flags still describe tier 10.
  EXPECT_EQ(record.next_num, 0);
  EXPECT_EQ(record.gem_tab, RoleRuleData::GetData(TIERS));
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[0].first), 1);
}

TEST_F(OlderRuleTipsTest, TheSuitRecordCountsFromTheFirstToTheHighestSuitAndFlagsBothTiers) {
  for (const int slot : SUIT_SLOTS) WearIn(slot, 2);
  // Replaces the suit 2 piece that the loop has just put in this slot.
  WearIn(Lingdun, 3);  // Nine of suit 2, one of suit 3: ten of 2 or higher.
  const RuleTipRecord record = BuildRuleTipRecord(RuleTipType::EquipSuit);
  EXPECT_EQ(record.level, 2);
  EXPECT_EQ(record.min_count, 10);
  EXPECT_EQ(record.max_count, 1);  // Suit 3 is the highest of the table.
  EXPECT_EQ(record.next_count, 1);
  EXPECT_EQ(record.tab.at(Weapon), 1);
  EXPECT_EQ(record.tab_1.at(Weapon), 0);
  EXPECT_EQ(record.tab_1.at(Lingdun), 1);
}

}  // namespace
}  // namespace ostrel::test
