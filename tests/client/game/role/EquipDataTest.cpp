/*
 * Drives the worn-equipment table through full lists and single changes, and checks what the slots
 * hold, what listeners hear and what waits for item configuration. The fixture subscribes to the
 * table in its constructor, so notifications land in changes_ in the order they were made. A
 * default EquipChange{} there stands for the whole table, while One(...) names a kind, a slot and
 * a reason. Know() gives the item store a configuration, which can release equipment that arrived
 * earlier, so the order of Know() and the change matters in several tests.
 */
#include "client/game/role/EquipData.h"

#include <gmock/gmock.h>

#include "client/game/godequip/GodEquipData.h"
#include "client/game/role/EquipFixture.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"

namespace ostrel::test {
namespace {

using namespace EquipIndex;
using testing::ElementsAre;
using testing::IsEmpty;

// Ids that the constructor below makes known. The bare numbers used in some tests, such as 40, 50
// and 51, are left out so that they start unknown.
constexpr uint16_t SWORD = 11, RING = 17, BRACELET = 16, NECKLACE = 14, GOD_HAT = 1313, GOD_WEAPON = 1309;

class EquipDataTest : public EquipFixture {
 protected:
  EquipDataTest() {
    Know(SWORD, itWeapon);
    Know(RING, itRing);
    Know(BRACELET, itBracelet);
    Know(NECKLACE, itNecklace);
    Know(GOD_HAT, itGodHats);
    Know(GOD_WEAPON, itGodWeapon);
  }

  // Gives 0 for an empty slot, so a failed expectation prints an id instead of dereferencing a
  // null record.
  int ItemIn(int slot) const {
    const EquipData::Record record = equip_.GetEquip(slot);
    return record ? record->item_id : 0;
  }
};

TEST_F(EquipDataTest, AKnownFullListFillsItsSlotsAtOnceAndKeepsSlotsItDoesNotName) {
  // Both bracelets share a kind, so only the hand separates them: 0 leads to Bracelet and 1 to
  // BraceletR.
  equip_.SetDataList({Worn(1, SWORD), Worn(2, BRACELET, 0), Worn(3, BRACELET, 1)});
  EXPECT_EQ(ItemIn(Weapon), SWORD);
  EXPECT_EQ(ItemIn(Bracelet), BRACELET);
  EXPECT_EQ(equip_.GetEquip(BraceletR)->series, Identity{3});
  EXPECT_TRUE(equip_.GetEquip(Weapon)->frombody);
  EXPECT_EQ(equip_.GetEquip(Weapon)->index, Weapon);
  // Three pieces, one call: a full list is announced once for the whole table.
  EXPECT_THAT(changes_, ElementsAre(EquipChange{}));

  // A later list is merged into the table: three filled slots plus the necklace make four.
  equip_.SetDataList({Worn(4, NECKLACE)});
  EXPECT_EQ(ItemIn(Weapon), SWORD);
  EXPECT_EQ(ItemIn(Necklace), NECKLACE);
  EXPECT_EQ(equip_.GetDataCount(), 4);
}

TEST_F(EquipDataTest, AFullListWithAnUnknownKindWaitsForItsConfiguration) {
  // Kind 40 has no configuration yet, so its slot cannot be worked out. The known sword is held
  // back with it, as a list is not applied in part.
  equip_.SetDataList({Worn(1, SWORD), Worn(2, 40)});
  EXPECT_EQ(equip_.GetDataCount(), 0);
  EXPECT_THAT(changes_, IsEmpty());
  // The arriving configuration applies the waiting list by itself, and only now does the listener
  // hear of it.
  Know(40, itHelmet);
  EXPECT_EQ(ItemIn(Weapon), SWORD);
  EXPECT_EQ(ItemIn(Helmet), 40);
  EXPECT_THAT(equip_.GetPendingList(), IsEmpty());
  EXPECT_THAT(changes_, ElementsAre(EquipChange{}));
}

TEST_F(EquipDataTest, SingleChangesTellAdditionReplacementAndRemoval) {
  equip_.ChangeDataInGrid(Worn(1, RING, 1));
  // The slot still holds series 1 when this arrives, hence REPLACED and not ADDED.
  ItemRecord stronger = Worn(2, RING, 1);
  equip_.ChangeDataInGrid(stronger);
  // A count of 0 expresses a removal. The record keeps its kind and hand, which lead to the slot
  // to be emptied.
  stronger.num = 0;
  equip_.ChangeDataInGrid(stronger);
  EXPECT_THAT(changes_, ElementsAre(One(RING, RingR, EquipChangeReason::ADDED),
                                    One(RING, RingR, EquipChangeReason::REPLACED),
                                    One(RING, RingR, EquipChangeReason::REMOVED)));
  EXPECT_EQ(equip_.GetEquip(RingR), nullptr);

  equip_.ChangeDataInGrid(stronger);  // Nothing worn there: nothing happens.
  EXPECT_EQ(changes_.size(), 3U);
}

// Two rings of one kind that change before the kind is known both change once it arrives.
TEST_F(EquipDataTest, EveryParkedChangeOfAnArrivingKindIsApplied) {
  // These two changes differ in series and hand but not in kind, so parking them under the item id
  // alone would lose one.
  equip_.ChangeDataInGrid(Worn(1, 50, 0));
  equip_.ChangeDataInGrid(Worn(2, 50, 1));
  ItemRecord unknown_removal = Worn(3, 51);
  unknown_removal.num = 0;
  equip_.ChangeDataInGrid(unknown_removal);
  EXPECT_EQ(equip_.GetParkedList().size(), 2U);  // The removal of an unknown kind is dropped.
  Know(50, itRing);
  EXPECT_EQ(ItemIn(Ring), 50);
  EXPECT_EQ(ItemIn(RingR), 50);
  EXPECT_THAT(equip_.GetParkedList(), IsEmpty());
  EXPECT_THAT(changes_,
              ElementsAre(One(50, Ring, EquipChangeReason::ADDED), One(50, RingR, EquipChangeReason::ADDED)));
}

TEST_F(EquipDataTest, AKindWithoutASlotIsIgnored) {
  // A known kind that maps to no slot differs from an unknown one: there is no configuration left
  // to wait for.
  Know(60, itSwing);
  equip_.ChangeDataInGrid(Worn(1, 60));
  equip_.SetDataList({Worn(2, 60)});
  EXPECT_EQ(equip_.GetDataCount(), 0);
  // The slotless piece stays in the pending list, yet the list counts as handled, so listeners
  // still get the whole-table call.
  EXPECT_EQ(equip_.GetPendingList().size(), 1U);
  EXPECT_THAT(changes_, ElementsAre(EquipChange{}));
}

TEST_F(EquipDataTest, ARegistrationUnderTheSameKeyMovesTheListenerToTheEnd) {
  std::vector<std::string> calls;
  // Only the addresses of these two matter: they are the keys that identify a registration.
  int first_key = 0, second_key = 0;
  Subscription a =
      equip_.NotifyDataChangeCallBack([&](const EquipChange&) { calls.push_back("a"); }, &first_key);
  Subscription b =
      equip_.NotifyDataChangeCallBack([&](const EquipChange&) { calls.push_back("b"); }, &second_key);
  // This takes the place of the first registration, so "a" is called once and after "b". All three
  // subscriptions stay alive to the end of the test, which leaves the key as the only cause.
  Subscription again =
      equip_.NotifyDataChangeCallBack([&](const EquipChange&) { calls.push_back("a"); }, &first_key);
  equip_.ChangeDataInGrid(Worn(1, SWORD));
  EXPECT_THAT(calls, ElementsAre("b", "a"));

  equip_.UnNotifyDataChangeCallBack(&first_key);
  calls.clear();
  equip_.ChangeDataInGrid(Worn(2, SWORD));
  EXPECT_THAT(calls, ElementsAre("b"));
}

TEST_F(EquipDataTest, ThePortHearsTheSlotOrTheWholeTable) {
  // An empty optional stands for the whole table, a number for the one slot that changed.
  std::vector<std::optional<int>> heard;
  Subscription port =
      EquipPort::Get().NotifyDataChangeCallBack([&](std::optional<int> slot) { heard.push_back(slot); });
  equip_.SetDataList({Worn(1, SWORD)});
  equip_.ChangeDataInGrid(Worn(2, NECKLACE));
  EXPECT_THAT(heard, ElementsAre(std::nullopt, Necklace));
  EXPECT_EQ(EquipPort::Get().GetGridData(Necklace).As<ItemRecord>()->series, Identity{2});
  EXPECT_EQ(EquipPort::Get().GetDataList().size(), 2U);
}

TEST_F(EquipDataTest, AStrengthenChangeRefreshesThatSlotOnly) {
  equip_.ChangeDataInGrid(Worn(1, NECKLACE));
  // Drops the ADDED call made when the necklace was put on, leaving only what strengthening
  // causes.
  changes_.clear();
  strengthening_.StrengthenChange({.slot = Necklace, .strengthen_level = 7});
  strengthening_.StrengthenChange({.slot = Helmet, .strengthen_level = 3});  // Nothing worn there.
  EXPECT_THAT(changes_, ElementsAre(One(NECKLACE, Necklace, EquipChangeReason::REPLACED)));
  EXPECT_EQ(equip_.GetSlotStrength(Necklace), 7);
  // An empty list takes the necklace's level 7 away. The level is then nullopt and not 0, so
  // callers can tell "no record" from a level.
  strengthening_.SetStrengthList({});
  EXPECT_EQ(changes_.back(), EquipChange{});
  EXPECT_EQ(equip_.GetSlotStrength(Necklace), std::nullopt);
}

TEST_F(EquipDataTest, WornGodEquipmentTakesItsStrengthenLevelFromTheGodEquipmentData) {
  GodEquipData god_equip{GodEquipConfig{}};
  // Set before anything is worn, so the hat has to pick up its 5 at the moment it is put on.
  god_equip.SetStrengthList({{.slot = itGodHatsPos, .strengthen_level = 5}});
  equip_.ChangeDataInGrid(Worn(1, GOD_HAT));
  equip_.ChangeDataInGrid(Worn(2, GOD_WEAPON));
  EXPECT_EQ(EquipData::GetEquipStrengthLvBySlot(itGodHatsPos), 5);
  EXPECT_EQ(equip_.GetSlotStrength(itGodHatsPos), 5);
  EXPECT_EQ(equip_.GetSlotStrength(itGodWeaponPos), std::nullopt);  // No record for its position.

  // A new list replaces the levels of every worn god piece and tells the listeners of the whole table.
  changes_.clear();
  god_equip.SetStrengthList({{.slot = itGodWeaponPos, .strengthen_level = 2}});
  EXPECT_THAT(changes_, ElementsAre(EquipChange{}));
  EXPECT_EQ(equip_.GetSlotStrength(itGodWeaponPos), 2);
  // The new list names only the weapon, so the hat's earlier 5 is not kept.
  EXPECT_EQ(equip_.GetSlotStrength(itGodHatsPos), std::nullopt);
  // The ordinary slots still ask the strengthening data.
  strengthening_.StrengthenChange({.slot = Necklace, .strengthen_level = 4});
  EXPECT_EQ(EquipData::GetEquipStrengthLvBySlot(Necklace), 4);
}

TEST_F(EquipDataTest, TypesAndSlotsMapBothWays) {
  struct Case {
    int type;
    int hand;
    int slot;
  };
  // A slot of -1 means that the type is not worn. The hand is not limited to 0 and 1: a ring with
  // hand 5 goes to RingR.
  for (const Case& c :
       {Case{itBracelet, 0, Bracelet}, Case{itBracelet, 1, BraceletR}, Case{itRing, 5, RingR},
        Case{itEquipDiamond, 0, -1}, Case{itSwing, 1, -1}, Case{itDizzyRing, 0, SpecialRingR},
        Case{itGodHats, 0, itGodHatsPos}, Case{itMindDefense, 0, MindDefense}, Case{0, 0, -1}}) {
    EXPECT_EQ(equip_.GetEquipIndexByType(c.type, c.hand), c.slot) << c.type;
  }
  EXPECT_EQ(EquipData::GetEquipTypeByIndex(Lingfu), itLingfu);
  EXPECT_EQ(EquipData::GetEquipTypeByIndex(itGodHatsPos), itGodHats);
  EXPECT_EQ(EquipData::GetEquipTypeByIndex(itGodDressPos), itGodDress);
  EXPECT_EQ(EquipData::GetEquipTypeByIndex(27), -1);
  EXPECT_EQ(EquipData::GetEquipTypeByIndex(31), -1);
  EXPECT_FALSE(EquipData::CannotTakeOffEquip(itRing));
  EXPECT_TRUE(EquipData::CannotTakeOffEquip(itGodHats));

  equip_.ChangeDataInGrid(Worn(1, RING, 0));
  equip_.ChangeDataInGrid(Worn(2, RING, 1));
  // With two rings worn, the lookup by type gives the one in RingR and the lookup by item id the
  // one in Ring. Code that needs a certain ring has to ask by slot or series.
  EXPECT_EQ(equip_.GetEquipByType(itRing)->series, Identity{2});
  EXPECT_EQ(equip_.GetEquipBySeries({1})->index, Ring);
  EXPECT_EQ(equip_.GetEquipInfoFromRole(RING)->series, Identity{1});
}

TEST_F(EquipDataTest, SmithValuesChangeTheWornPieceQuietly) {
  equip_.ChangeDataInGrid(Worn(1, SWORD));
  changes_.clear();
  // The parameter is one below the field's number here: 2 writes smith_3. The call with 5 shows
  // that smith_5 is not what that parameter reaches.
  equip_.SetEquipSmithValByParam({1}, 2, 77);
  equip_.SetEquipSmithValByParam({1}, 5, 99);
  EXPECT_EQ(equip_.GetEquip(Weapon)->smith_3, 77);
  EXPECT_EQ(equip_.GetEquip(Weapon)->smith_5, 0);
  // No listener is called, so a view that shows these values has to be refreshed in another way.
  EXPECT_THAT(changes_, IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
