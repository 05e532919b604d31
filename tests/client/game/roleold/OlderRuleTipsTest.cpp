#include "client/game/roleold/OlderRuleTips.h"

#include <gmock/gmock.h>

#include "client/game/role/EquipFixture.h"
#include "client/game/role/RoleRuleData.h"
#include "client/protocolcommon/protocol/EquipForgeMessages.h"

namespace ostrel::test {
namespace {

using namespace EquipIndex;

// Ten slots whose gems count, with their hands; ten gem tiers of ten pieces; three suits of every slot (items
// suit * 100 + slot).
constexpr std::pair<int, int8_t> GEM_SLOTS[] = {{Weapon, 0},   {Dress, 0},     {Helmet, 0}, {Necklace, 0},
                                                {Bracelet, 0}, {BraceletR, 1}, {Ring, 0},   {RingR, 1},
                                                {Girdle, 0},   {Shoes, 0}};
constexpr int SUIT_SLOTS[] = {Weapon, Dress,  Helmet, Necklace, Bracelet,
                              Ring,   Girdle, Shoes,  Lingyu,   Lingdun};
constexpr int TIERS = 10;

EquipTableSet GemRows() {
  std::vector<int> row;
  for (int gem = 3001; gem <= 3045; ++gem) row.push_back(gem);  // Position p is level p mod 15.
  return {.inlay = {row}};
}

EquipPlusTableSet TierRows() {
  EquipPlusTableSet rows;
  for (int level = 1; level <= TIERS; ++level) rows.stone_plus.push_back({.level = level, .count = 10});
  for (int suit = 1; suit <= 3; ++suit) {
    SuitRow row{.suitId = suit, .suitType = SUIT_TYPE_EQUIP};
    for (int slot = 0; slot < NorEquipMaxIndex; ++slot) row.items.push_back(suit * 100 + slot);
    rows.suits.push_back(row);
  }
  rows.suits.push_back({.suitId = 9, .suitType = SUIT_TYPE_LINK_PAL, .items = {913, 914}});
  return rows;
}

class OlderRuleTipsTest : public EquipFixture {
 protected:
  OlderRuleTipsTest() : EquipFixture(TierRows(), GemRows()) {}

  static constexpr int NO_SUIT = 5;

  void WearIn(int slot, int suit, int gem_level = 0, int8_t hand = 0) {
    const auto item_id = static_cast<uint16_t>(suit * 100 + slot);
    Know(item_id, static_cast<uint8_t>(EquipData::GetEquipTypeByIndex(slot)));
    ItemRecord record = Worn(static_cast<uint64_t>(slot) + 1, item_id, hand);
    record.slot_1 = gem_level;  // The gem at that position of the row has that level.
    equip_.ChangeDataInGrid(record);
  }
  void WearGem(size_t at, int gem_level) {
    WearIn(GEM_SLOTS[at].first, NO_SUIT, gem_level, GEM_SLOTS[at].second);
  }
  void WearGems(int gem_level, size_t pieces = 10) {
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
  EXPECT_EQ(record.next_num, 9);
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[0].first), 1);
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[9].first), 0);  // Level 2 is short of tier 3.
}

TEST_F(OlderRuleTipsTest, AtTheLastGemTierTheRecordFlagsTheLastTierNotOnePast) {
  WearGems(TIERS);
  const RuleTipRecord record = BuildRuleTipRecord(RuleTipType::Gem);
  ASSERT_EQ(record.level, TIERS);
  EXPECT_EQ(record.next_num, 0);
  EXPECT_EQ(record.gem_tab, RoleRuleData::GetData(TIERS));
  EXPECT_EQ(record.gem_tab.at(GEM_SLOTS[0].first), 1);
}

TEST_F(OlderRuleTipsTest, TheSuitRecordCountsFromTheFirstToTheHighestSuitAndFlagsBothTiers) {
  for (const int slot : SUIT_SLOTS) WearIn(slot, 2);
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
