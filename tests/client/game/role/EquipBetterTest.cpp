/*
 * Checks how a piece of equipment is judged against the worn ones: whether it is better, which
 * piece it beats and which hand a ring goes to. KnowRing registers ring kinds that differ in
 * attack, use type and conditions; tests then wear pieces through ChangeDataInGrid and question
 * equip_. A kind has to be registered before its pieces can win, since an unknown kind is not
 * better than anything.
 */
#include <gmock/gmock.h>

#include "client/game/role/EquipData.h"
#include "client/game/role/EquipFixture.h"

namespace ostrel::test {
namespace {

using namespace EquipIndex;

constexpr uint16_t WEAK_RING = 20, STRONG_RING = 21, MID_RING = 22, OTHER_USE_RING = 23, HIGH_LEVEL_RING = 24,
                   FEMALE_RING = 25;

class EquipBetterTest : public EquipFixture {
 protected:
  // A role of level 50 and sex 0: HIGH_LEVEL_RING fails on its level 60 alone, FEMALE_RING on
  // level and sex both.
  EquipBetterTest() {
    role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role_.attrs[OBJ_ATTR::CREATURE_LEVEL] = 50;
    role_.attrs[OBJ_ATTR::ACTOR_SEX] = 0;
    KnowRing(WEAK_RING, 10);
    KnowRing(STRONG_RING, 100);
    KnowRing(MID_RING, 50);
    // Its attack of 1 is the lowest of all, so if it counts as better, that comes from its use
    // type of 3 and not from its score.
    KnowRing(OTHER_USE_RING, 1, {}, 3);
    KnowRing(HIGH_LEVEL_RING, 500, {{UseCondition::ucLevel, 60}});
    KnowRing(FEMALE_RING, 500, {{UseCondition::ucLevel, 60}, {UseCondition::ucGender, 1}});
  }

  // Attack is the one attribute set, so between two of these kinds the higher attack means the
  // higher score.
  void KnowRing(uint16_t item_id, int32_t attack, std::vector<ItemCondition> conds = {},
                uint8_t use_type = 0) {
    ItemConfigRecord config = Config(item_id, itRing);
    config.useType = use_type;
    config.attr_list = {{9, attack}};
    config.conds = std::move(conds);
    items_.AddItemConfig({config});
  }
};

TEST_F(EquipBetterTest, AnUnknownKindOrNoItemIsNeverBetter) {
  // Kind 99 is not registered by this fixture.
  const ItemRecord unknown = Item(1, 99);
  EXPECT_FALSE(equip_.GetIsBetterEquip(&unknown));
  EXPECT_FALSE(equip_.GetIsBetterEquip(nullptr));
  EXPECT_FALSE(equip_.GetIsBetterEquipByCompare(&unknown));
}

TEST_F(EquipBetterTest, AFreeRingSlotMakesANewRingBetterWithoutABeatenPiece) {
  // The last argument is the hand, 0 for the left and 1 for the right, so the right one stays
  // free. The weak ring scores below the worn one and is still better, with no piece to name as
  // beaten.
  equip_.ChangeDataInGrid(Worn(1, STRONG_RING, 0));
  const ItemRecord weak = Item(2, WEAK_RING);
  const BetterEquip answer = equip_.GetIsBetterEquip(&weak);
  EXPECT_TRUE(answer);
  EXPECT_EQ(answer.beaten, nullptr);
  EXPECT_EQ(answer.beaten_config, nullptr);
}

TEST_F(EquipBetterTest, WithBothRingsWornANewRingMustOutscoreOne) {
  equip_.ChangeDataInGrid(Worn(1, STRONG_RING, 0));
  equip_.ChangeDataInGrid(Worn(2, WEAK_RING, 1));
  const ItemRecord mid = Item(3, MID_RING);
  const BetterEquip answer = equip_.GetIsBetterEquip(&mid);
  ASSERT_TRUE(answer);
  // 50 loses to the 100 on the left but beats the 10 on the right, so the piece with series 2 is
  // named.
  EXPECT_EQ(answer.beaten->series, Identity{2});
  EXPECT_EQ(answer.beaten_config->item_id, WEAK_RING);
  EXPECT_EQ(equip_.GetIsBetterEquipByCompare(&mid).beaten_config->item_id, WEAK_RING);

  const ItemRecord weak = Item(4, WEAK_RING);
  // An equal score is not enough: 10 against 10 does not win.
  EXPECT_FALSE(equip_.GetIsBetterEquip(&weak));
  EXPECT_FALSE(equip_.GetIsBetterEquip(equip_.GetEquip(RingR).get()));  // Compared with itself too.
  const ItemRecord other_use = Item(5, OTHER_USE_RING);
  EXPECT_TRUE(equip_.GetIsBetterEquip(&other_use));  // Competes with no worn ring.
}

TEST_F(EquipBetterTest, TheLevelIsLeftOutOnRequestButTheSexNever) {
  const ItemRecord high = Item(1, HIGH_LEVEL_RING);
  const ItemRecord female = Item(2, FEMALE_RING);
  EXPECT_FALSE(equip_.GetIsBetterEquip(&high));
  // The level can be left out in two ways, by a third argument of true or by a second one of
  // false.
  EXPECT_TRUE(equip_.GetIsBetterEquip(&high, true, true));
  EXPECT_TRUE(equip_.GetIsBetterEquip(&high, false));
  // With the level left out, the sex condition is what still refuses this ring.
  EXPECT_FALSE(equip_.GetIsBetterEquip(&female, true, true));
}

TEST_F(EquipBetterTest, ARingGoesToTheHandThatLosesOrTheStrongerSlot) {
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 0);  // Both empty and unstrengthened: the left.
  strengthening_.StrengthenChange({.slot = RingR, .strengthen_level = 4});
  // With both hands empty the stronger slot wins: 4 against 0 gives the right, then 5 against 4
  // the left.
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 1);
  strengthening_.StrengthenChange({.slot = Ring, .strengthen_level = 5});
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 0);

  // A free hand goes before slot strength: the left slot is still the stronger, yet the answer is
  // the right.
  equip_.ChangeDataInGrid(Worn(1, STRONG_RING, 0));
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 1);  // Only the left is filled.
  equip_.ChangeDataInGrid(Worn(2, MID_RING, 1));
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 1);  // The left outscores the right.
  // The left ring is now the weak one, 10 against 50, so the answer moves to the left hand.
  equip_.ChangeDataInGrid(Worn(1, WEAK_RING, 0));
  EXPECT_EQ(equip_.GetEquipHandPos(itRing, 0), 0);

  // For special rings the second argument picks the hand, whatever is worn; a weapon has one
  // place, 0.
  EXPECT_EQ(equip_.GetEquipHandPos(itSpecialRing, EquipData::FH), 1);
  EXPECT_EQ(equip_.GetEquipHandPos(itSpecialRing, EquipData::MB), 0);
  EXPECT_EQ(equip_.GetEquipHandPos(itWeapon, 0), 0);
}

TEST_F(EquipBetterTest, AGemIsAnyGemFieldWithAPosition) {
  ItemRecord ring = Item(1, WEAK_RING);
  EXPECT_FALSE(EquipData::GetEquipHasStone(&ring));
  ring.slot_4 = 128;  // Only the high bits: no position.
  EXPECT_FALSE(EquipData::GetEquipHasStone(&ring));
  // 129 is 128 + 1: with the high bit set aside a position of 1 remains, and that makes it a gem.
  ring.slot_4 = 129;
  EXPECT_TRUE(EquipData::GetEquipHasStone(&ring));
  ItemRecord unknown = Item(2, 99);
  // The field does hold a position, but the kind is unknown, so the answer is still no.
  unknown.slot_1 = 3;
  EXPECT_FALSE(EquipData::GetEquipHasStone(&unknown));
  EXPECT_FALSE(EquipData::GetEquipHasStone(nullptr));
}

}  // namespace
}  // namespace ostrel::test
