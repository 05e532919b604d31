/*
 * Checks the data behind the god equipment on a small table of its own: the conversions between
 * slots, equip positions and item types, the strengthen and advance lists, the set tier, the red
 * dot and the values given to the bonus tips. The tests fill the lists directly, without a server,
 * and put coins, bag, worn items and item records into the fakes. Levels of -1 and missing values
 * are kept apart from 0, because 0 is a real level: a slot that is known but not yet activated.
 */
#include "client/game/godequip/GodEquipData.h"

#include <gmock/gmock.h>

#include "client/events/OtherEventType.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int FRAGMENT = 1317;

// Two slots with two advance levels each, three set rows from the given first level.
GodEquipConfig SmallTable(int first_suit_level = 0) {
  // Doubled braces are literal ones for fmt; the single pair takes the first set row's level. Slot
  // 1 costs 2 fragments and 100 coins for level 1, then 4 and 200 for level 2. Slot 2 has one
  // level, for 50 coins and no item, and slots 3 to 8 have no advance rows.
  return GodEquipConfig::Read(Json::Parse(fmt::format(R"({{
    "GodEquipNumber": 8,
    "GodEquiPosName": ["神器", "神甲", "护肩", "护膝", "护腰", "面甲", "耳坠", "护心"],
    "GodEquipPosStrongConfig": {{
      "GodEquipPosStrongConsumes": [[[{{"type": 0, "id": 1400, "count": 1}}]], [[{{"type": 3, "id": 0, "count": 5}}]]],
      "GodEquipPosStrongAttrCfg": [[[{{"type": 5, "value": 10}}]]]
    }},
    "GodEquipAdvancedConfig": {{
      "GodEquipPosAdvancedConsumeAndAward": [
        [{{"consumes": [{{"type": 0, "id": 1317, "count": 2}}, {{"type": 3, "id": 0, "count": 100}}], "awards": {{"id": 1309}}}},
         {{"consumes": [{{"type": 0, "id": 1317, "count": 4}}, {{"type": 3, "id": 0, "count": 200}}], "awards": {{"id": 1402}}}}],
        [{{"consumes": [{{"type": 3, "id": 0, "count": 50}}], "awards": {{"id": 1310}}}}]
      ],
      "GodEquiPosAdvancedSuitAttrCfg": [{{"suitLv": {}, "attr": []}}, {{"suitLv": 2, "attr": []}}, {{"suitLv": 4, "attr": []}}]
    }}
  }})",
                                                      first_suit_level))
                                  .value());
}

// Numbers the given levels from slot 1; an empty list stands for no advance message.
std::map<int, int> Levels(std::initializer_list<int> levels) {
  std::map<int, int> list;
  int slot = 1;
  for (int level : levels) list[slot++] = level;
  return list;
}

// The data object is not a member, so a test can choose its own table and builds the object after
// the fakes are in place.
class GodEquipDataTest : public testing::Test {
 protected:
  TestUi ui;
  FakeRole role;
  FakeBag bag;
  FakeWorn worn;
  FakeItems items;
};

TEST_F(GodEquipDataTest, TheThreeNumberingsMapMemberByMemberAndAnswerMinusOneOutside) {
  // One number is read in three ways: as an equip position, as an item type and as a slot. So 20
  // is slot 2 as a position (20 - 18), slot 1 as a type (20 - 19), and no slot number at all.
  struct Case {
    int value, slot_of_position, slot_of_type, position_of_slot;
  };
  const Case cases[] = {
      {0, -1, -1, -1}, {1, -1, -1, 19}, {8, -1, -1, 26}, {9, -1, -1, -1}, {18, -1, -1, -1},
      {19, 1, -1, -1}, {20, 2, 1, -1},  {26, 8, 7, -1},  {27, -1, 8, -1}, {28, -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GodEquipData::GetGodEquipStrengthIndexByEquipPos(c.value), c.slot_of_position) << c.value;
    EXPECT_EQ(GodEquipData::GetGodEquipStrengthIndexByEquipType(c.value), c.slot_of_type) << c.value;
    // This one goes the other way, from slot to position: 1 gives 19 and 8 gives 26.
    EXPECT_EQ(GodEquipData::GetGodEquipIndex(c.value), c.position_of_slot) << c.value;
  }
  GodEquipData data(SmallTable());
  // Slots on either side of 1 to 8 give null instead of reading past the table.
  EXPECT_EQ(data.GetStrengthenAttrCfg(0, 1), nullptr);
  EXPECT_EQ(data.GetStrengthenAttrCfg(9, 1), nullptr);
  ASSERT_NE(data.GetStrengthenAttrCfg(1, 1), nullptr);
  EXPECT_EQ(data.GetGodEquipAdvancedConsume(9, 1), std::nullopt);
  EXPECT_EQ(data.GetGodEquipItemIDByLevel(1, 2), 1402);
  // Slot 1 ends at level 2, so level 3 has no item; callers must expect that at the top level.
  EXPECT_EQ(data.GetGodEquipItemIDByLevel(1, 3), std::nullopt);
}

TEST_F(GodEquipDataTest, TheStrengthenListIsReplacedWholeAndARecordOutsideTheGodPositionsIsDropped) {
  GodEquipData data(SmallTable());
  int fired = 0;
  const Subscription watch =
      GlobalEventSystem->Bind(OtherEventType::STRENGTH_INFO_CHANGE, [&](std::optional<int>) { ++fired; });
  // 27 is just past the last position, 26. Its record is dropped with a log line, the two good
  // ones are kept, and the event fires once for the list, not once per record.
  data.SetStrengthList({{.slot = 19, .strengthen_level = 3},
                        {.slot = 23, .strengthen_level = 7},
                        {.slot = 27, .strengthen_level = 9}});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(data.GetOneStrengthLvByGodEquipIndex(19), 3);
  EXPECT_EQ(data.GetOneStrengthLvByGodEquipIndex(23), 7);
  // A position the message did not mention has no level, which is not the same as level 0.
  EXPECT_EQ(data.GetOneStrengthLvByGodEquipIndex(20), std::nullopt);
  EXPECT_EQ(data.GetOneStrengthLvByGodEquipIndex(27), std::nullopt);
  EXPECT_TRUE(ui.log.Contains("position\t27"));
  data.SetStrengthList({});
  EXPECT_THAT(data.GetStrengthList(), IsEmpty());
}

TEST_F(GodEquipDataTest, TheSetTierFollowsTheLowestAdvanceLevel) {
  // A missing current row means that no set tier is reached yet, while the next row is expected in
  // every case.
  struct Case {
    int first_suit_level;
    std::map<int, int> levels;
    int lowest;
    std::optional<int> current_row_level;
    int next_level;
    int next_row_level;
  };
  // Fourth case: the lowest of 3, 5, 3... is 3. With rows at 0, 2 and 4 the highest one reached is
  // 2 and the next is 4. The single 5 does not help, since the weakest slot decides.
  const Case cases[] = {
      {0, {}, -1, std::nullopt, 0, 0},                    // no message yet: the first row is the next
      {0, Levels({0, 0, 0, 0, 0, 0, 0, 0}), 0, 0, 2, 2},  // eight zeros with a row at 0
      {1, Levels({0, 0, 0, 0, 0, 0, 0, 0}), 0, std::nullopt, 1, 1},
      {0, Levels({3, 5, 3, 3, 3, 3, 3, 3}), 3, 2, 4, 4},
      {0, Levels({9, 9, 9, 9, 9, 9, 9, 4}), 4, 4, 0, 4},  // the top set: next level 0 with the last row
  };
  for (const Case& c : cases) {
    GodEquipData data(SmallTable(c.first_suit_level));
    data.SetAdvancedList(c.levels);
    const auto [lowest, row] = data.GetCurGodEquipSuitAdvancedLvConfig();
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(row != nullptr ? std::optional<int>(row->suitLv) : std::nullopt, c.current_row_level);
    const auto [next, next_row] = data.GetNextGodEquipSuitAdvancedLvConfig();
    EXPECT_EQ(next, c.next_level);
    // Even at the top set a row comes back, so the next level of 0, not a null row, tells that
    // there is nothing further.
    ASSERT_NE(next_row, nullptr);
    EXPECT_EQ(next_row->suitLv, c.next_row_level);
  }
}

TEST_F(GodEquipDataTest, TheRedDotCountsTheNextLevelOfEachSlotAgainstTheBagAndBothCoins) {
  GodEquipData data(SmallTable());
  EXPECT_EQ(data.RemindCount(), 0);  // no advance message yet
  data.SetAdvancedList(Levels({1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(data.RemindCount(), 0);  // slot 1 needs 4 fragments and 200 coins; slot 2 is at its top
  bag.items[1] = {.item_id = FRAGMENT, .num = 4};
  // The fragments suffice now, but 150 coins are below the 200 needed.
  role.attrs[OBJ_ATTR::ACTOR_COIN] = 150;
  EXPECT_EQ(data.RemindCount(), 0);
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 50;  // coins plus bound coins reach the cost
  EXPECT_EQ(data.RemindCount(), 1);
  EXPECT_TRUE(data.IsCanAdvancedByIndexLevel(1, 2));
  // A level without a table row counts as not affordable, not as free.
  EXPECT_FALSE(data.IsCanAdvancedByIndexLevel(1, 3));

  // Slot 1 is now at its last level and can no longer count, which leaves slot 2 alone to decide.
  data.SetAdvancedList(Levels({2, 0, 0, 0, 0, 0, 0, 0}));  // slot 2 activates for coins alone
  bag.items.clear();
  // Replacing the whole map also drops the 150 plain coins from before, so 49 is the full sum, one
  // short of the 50 needed.
  role.attrs = {{OBJ_ATTR::ACTOR_BIND_COIN, 49}};
  EXPECT_EQ(data.RemindCount(), 0);
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 50;
  EXPECT_EQ(data.RemindCount(), 1);
  // A cost in coins alone has item id 0 and count 0, so such a slot must not be held back for a
  // missing item.
  EXPECT_EQ(data.GetGodEquipAdvancedConsume(2, 1), (GodEquipConfig::Cost{0, 0, 0, 50}));
}

TEST_F(GodEquipDataTest, WornFlagsAndAttributesServeTheBonusTips) {
  GodEquipData data(SmallTable());
  for (int position = 19; position <= 26; ++position) worn.Wear(position, ItemRecord{.item_id = 1309});
  EXPECT_TRUE(data.IsTakeOffAllGodEquip());
  // Position 23 is slot 5 (23 - 18). The flags on both sides, 4 and 6, are checked as well to
  // catch a numbering that is off by one.
  worn.worn.erase(23);
  EXPECT_FALSE(data.IsTakeOffAllGodEquip());
  const std::map<int, bool> flags = GrowthSuitPort::Get().GetGodWornFlags();
  EXPECT_FALSE(flags.at(5));
  EXPECT_TRUE(flags.at(4));
  EXPECT_TRUE(flags.at(6));
  // The names count from 0, unlike the flags above: entry 4 is the fifth name in the table and
  // belongs to slot 5.
  EXPECT_EQ(GrowthSuitPort::Get().GetGodEquipNames().at(4), "护腰");
  EXPECT_EQ(GrowthSuitPort::Get().GetGodSuitRows().size(), 3u);

  // The attributes come from the item that the level awards, 1309 for slot 1 at level 1, so there
  // are none until that item's record has arrived.
  EXPECT_EQ(data.GetAdvancedAttrCfg(1, 1), std::nullopt);  // not cached yet
  items.Deliver(1309).attr_list = {{5, 120}};
  const auto attrs = data.GetAdvancedAttrCfg(1, 1);
  ASSERT_TRUE(attrs.has_value());
  ASSERT_EQ(attrs->size(), 1u);
  EXPECT_EQ(attrs->front().type, 5);
  // Slot 0 does not exist and yields no value, even though item 1309 is now known.
  EXPECT_EQ(data.GetAdvancedAttrCfg(0, 1), std::nullopt);
}

}  // namespace
}  // namespace ostrel::test
