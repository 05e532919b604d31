/*
 * Checks how single worn pieces add up to tiers for gems, equipment suits, link-pal pairs and
 * total strengthening, and then the tables that hold the bonuses. The tier tests wear pieces one
 * at a time over the small tables of EquipTierFixture. Wearing something in an occupied slot
 * replaces what was there, which is how a tier is made to fall again. The table tests at the end
 * read the packaged configuration instead.
 */
#include <gmock/gmock.h>

#include "client/game/role/EquipData.h"
#include "client/game/role/EquipFixture.h"

namespace ostrel::test {
namespace {

using namespace EquipIndex;

class EquipTiersTest : public EquipTierFixture {};

TEST_F(EquipTiersTest, TenEligibleSlotsWithAGemOfALevelReachThatLevel) {
  // Field 3 is the third gem of the row, so level 3. Each slot needs its own hand, or the second
  // bracelet and ring would replace the first ones and leave only eight gems.
  for (size_t at = 0; at < 10; ++at) WearIn(GEM_SLOTS[at].first, NO_SUIT, 3, GEM_SLOTS[at].second);
  WearIn(Lingyu, NO_SUIT);
  EXPECT_EQ(equip_.GetCurrentLevel(), 3);
  EXPECT_EQ(equip_.GetGemJiaChengData().at(3).num, 10);
  // A counted slot without a gem is listed with 0, while a slot that does not count, such as
  // Decoration below, is absent.
  EXPECT_EQ(equip_.GetGemData().at(Lingyu), 0);

  WearIn(Helmet, NO_SUIT);  // Its gem is gone: nine left.
  EXPECT_EQ(equip_.GetCurrentLevel(), 0);
  // Nine gems are left, so either of these two would bring back the tier if its slot counted.
  WearIn(Decoration, NO_SUIT, 3);
  WearIn(itGodWeaponPos, NO_SUIT, 3);
  EXPECT_EQ(equip_.GetCurrentLevel(), 0);
  EXPECT_FALSE(equip_.GetGemData().contains(Decoration));
}

TEST_F(EquipTiersTest, AGemLevelIsItsPositionInTheRowModuloFifteen) {
  struct Case {
    int32_t field;
    int level;
  };
  // 30 mod 15 is 0 and gives 15, while 31 gives 1. In 128 + 2 the 128 does not count towards the
  // position, leaving 2. 46 lies past the end of the 45 gems and gives 0.
  for (const Case& c : {Case{15, 15}, Case{30, 15}, Case{45, 15}, Case{1, 1}, Case{16, 1}, Case{31, 1},
                        Case{128 + 2, 2}, Case{0, 0}, Case{46, 0}}) {
    EXPECT_EQ(EquipData::GemLevelOfField(1, c.field), c.level) << c.field;
  }
  EXPECT_EQ(EquipData::GemLevelOfField(2, 3), 0);  // No such row.
}

TEST_F(EquipTiersTest, TenPiecesOfASuitOrHigherGiveTheSuitTier) {
  const std::array<int, 10> slots{Weapon, Dress,  Helmet, Necklace, Bracelet,
                                  Ring,   Girdle, Shoes,  Lingyu,   Lingdun};
  for (const int slot : slots) WearIn(slot, 2);
  EXPECT_EQ(equip_.GetSuitEquipLevel(), 2);
  EXPECT_EQ(equip_.GetSuitLevelList().at(2), 10);
  EXPECT_EQ(equip_.GetSuitIndexLevel().at(Weapon), 2);

  // Pieces of a higher suit also count for a lower one: suit 2 reaches 5 + 5 = 10, while suit 3
  // has only its own 5.
  for (size_t at = 5; at < slots.size(); ++at) WearIn(slots[at], 3);
  EXPECT_EQ(equip_.GetSuitEquipLevel(), 2);  // Five of suit 2 and five of suit 3.

  WearIn(Lingdun, NO_SUIT);
  EXPECT_EQ(equip_.GetSuitEquipLevel(), 0);  // Nine in all.
}

TEST_F(EquipTiersTest, BothLinkPalPiecesOfASuitGiveItsTier) {
  WearIn(Lingzhu, 10);
  EXPECT_EQ(equip_.GetSuitLinkPalLevel(), 0);
  WearIn(Lingfu, 10);
  EXPECT_EQ(equip_.GetSuitLinkPalLevel(), 10);
  EXPECT_EQ(equip_.GetSuitLinkPalIndexLevel().at(Lingfu), 10);
  WearIn(Lingfu, 9);
  EXPECT_EQ(equip_.GetSuitLinkPalLevel(), 9);  // One of 10 and one of 9: two of 9 or higher.
  EXPECT_TRUE(EquipData::IsLinkPal(Lingzhu));
  EXPECT_FALSE(EquipData::IsLinkPal(Lingyu));
}

TEST(StrengthTierTest, OneTierPerThirtyLevelsFromSixty) {
  struct Case {
    int total;
    int tier;
  };
  // Up to 480 a tier starts on the multiple of 30: 60 / 30 - 1 = 1 and 480 / 30 - 1 = 15. Above
  // that it starts one later, so 481 to 510 is tier 16 and 511 is tier 17.
  for (const Case& c :
       {Case{0, 0}, Case{59, 0}, Case{60, 1}, Case{89, 1}, Case{90, 2}, Case{119, 2}, Case{450, 14},
        Case{479, 14}, Case{480, 15}, Case{481, 16}, Case{510, 16}, Case{511, 17}}) {
    EXPECT_EQ(StrengthTierOf(c.total), c.tier) << c.total;
  }
}

class EquipPlusTablesTest : public DataFixture {};

TEST_F(EquipPlusTablesTest, ThePackagedTablesHoldTheBonusRows) {
  const EquipPlusTables tables;
  ASSERT_EQ(tables.SlotPlus().size(), 15U);
  ASSERT_EQ(tables.StonePlus().size(), 10U);
  const PlusRow& top = tables.SlotPlus().back();
  EXPECT_EQ(top.level, 480);
  EXPECT_EQ(top.name, "u15");
  ASSERT_EQ(top.attrs.size(), 10U);
  EXPECT_EQ(top.attrs[0].type, 9);
  EXPECT_EQ(top.attrs[0].value, 1888);
  EXPECT_EQ(top.attrs[1].value, 3020);
  EXPECT_EQ(top.attrs[9].value, 831);
  EXPECT_EQ(tables.StonePlusRow(3)->attrs[2].value, 62);
  EXPECT_EQ(tables.StonePlusRow(3)->count, 10);
  // Tier 0 gives the first row and not null, so the result alone does not tell that no tier is
  // reached. Tier 2 is the second row, and 16, one past the 15 rows, is null.
  EXPECT_EQ(tables.StonePlusRow(0)->level, 1);
  EXPECT_EQ(tables.SlotPlusRow(0)->level, 60);
  EXPECT_EQ(tables.SlotPlusRow(2)->level, 90);
  EXPECT_EQ(tables.SlotPlusRow(16), nullptr);
  EXPECT_TRUE(std::ranges::any_of(tables.Suits(), [](const SuitRow& row) { return row.suitType == 1; }));
  EXPECT_TRUE(std::ranges::any_of(tables.Suits(), [](const SuitRow& row) { return row.suitId == 9; }));
}

TEST_F(EquipPlusTablesTest, AMissingTableIsEmpty) {
  // Written before the tables are built. With no first row to fall back on, even tier 0 gives
  // null.
  WriteModule("config/server/config/Equip/SlotPlusCfg", "{}");
  EXPECT_TRUE(EquipPlusTables().SlotPlus().empty());
  EXPECT_EQ(EquipPlusTables().SlotPlusRow(0), nullptr);
}

}  // namespace
}  // namespace ostrel::test
