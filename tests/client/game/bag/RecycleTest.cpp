/*
 * Checks which pieces of equipment are worth recycling, which band they fall into and what the
 * bands add up to. The item model judges a piece by its configuration against the role and the
 * worn piece from FakeEquip. BagData then sorts the pieces of the bag into bands, and
 * InitRecycleBagList has to run again after the bag changes for the counts to follow. Bands are
 * numbered from 1, while the vectors of rows and button texts start at 0. Configurations have to
 * be added first, as a piece without one is not recyclable.
 */
#include <gmock/gmock.h>

#include "client/game/bag/BagData.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/GameEnum.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/EquipData.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Serves as what the main role wears for as long as it lives: the worn equipment's slot of each item type,
// with the pieces set here by slot.
class FakeEquip : public EquipData {
 public:
  AnyValue GetGridData(int slot) const override {
    // An empty AnyValue means that nothing is worn in the slot. The lookup comes first because
    // at() throws for a slot that is not there.
    return worn.contains(slot) ? AnyValue(worn.at(slot)) : AnyValue();
  }

  std::map<int, ItemRecord> worn;  // By EquipIndex slot.
};

// Attribute 5 is valued 0.1 a point for profession 1, so a piece of `hp` points scores hp / 10.
ItemConfigRecord Equip(uint16_t item_id, uint8_t type, int32_t hp, std::vector<ItemCondition> conds = {}) {
  ItemConfigRecord config = Config(item_id, type);
  // With a single attribute the score depends on hp alone: 1000 gives 100, 1005 gives 100.5 and
  // 1010 gives 101.
  config.attr_list = {{5, hp}};
  config.conds = std::move(conds);
  return config;
}

ItemCondition Level(int level) {
  return {UseCondition::ucLevel, level};
}
ItemCondition Circle(int circle) {
  return {UseCondition::ucMinCircle, circle};
}

class RecycleTest : public BagFixture {
 protected:
  static constexpr uint16_t WORN_WEAPON = 900;  // Scores 100.

  // Sets up a male role of profession 1 whose worn pieces score 100 each, apart from the one
  // without a configuration. Test pieces are judged against these, so a changed value here shifts
  // the expected results below.
  RecycleTest() {
    role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role_.attrs[OBJ_ATTR::ACTOR_SEX] = GameEnum::MALE;
    items_.AddItemConfig({Equip(WORN_WEAPON, itWeapon, 1000), Equip(901, itNecklace, 1000),
                          Equip(902, itBracelet, 1000), Equip(903, itEquipDiamond, 1000)});
    equip_.worn[EquipIndex::Weapon] = Item(1, WORN_WEAPON);
    equip_.worn[EquipIndex::Necklace] = Item(2, 901);
    equip_.worn[EquipIndex::BraceletR] = Item(3, 902);
    equip_.worn[EquipIndex::Bracelet] = Item(4, 903);          // Only the right hand is compared.
    equip_.worn[EquipIndex::itExtraWeaponPos] = Item(5, 999);  // Its configuration is unknown.
    // The band tests put special rings and dresses in the bag. Without a worn piece to compare
    // with, those would not count as recyclable and would join no band.
    items_.AddItemConfig({Equip(904, itSpecialRing, 1000), Equip(905, itDress, 1000)});
    equip_.worn[EquipIndex::SpecialRing] = Item(6, 904);
    equip_.worn[EquipIndex::Dress] = Item(7, 905);
  }

  void SetOpenDay(int day) { other_.SetOpenServerDays({.open_server_day = static_cast<uint16_t>(day)}); }

  // The bag holds one piece of each configuration, in order, each named by its item id.
  void FillBag(const std::vector<ItemConfigRecord>& configs, std::vector<ItemRecord> extra = {}) {
    // The configurations go in before the records, so that they are known when the bag is filled.
    // The caller has to add those of the extra records itself.
    items_.AddItemConfig(configs);
    std::vector<ItemRecord> records;
    for (const ItemConfigRecord& config : configs) records.push_back(Item(config.item_id, config.item_id));
    records.insert(records.end(), extra.begin(), extra.end());
    items_.SetDataList(records);
  }

  // Declared ahead of the models, so the worn pieces are in place before these are built and go
  // away after them.
  FakeEquip equip_;
  OtherData other_;
  ItemData items_{Requests()};
  BagData bag_;
};

struct RecycleCase {
  const char* name;
  ItemConfigRecord config;
  bool recyclable;
};

// Sex and profession outweigh the score: a piece the role cannot use is recyclable even at 500
// points against 100. A usable one is kept when it is clearly better or when there is nothing to
// compare it with. Half a point more does not save it, so 100.5 counts as no better than 100,
// while 101 does.
TEST_F(RecycleTest, APieceIsWorthRecyclingWhenTheRoleCannotUseItOrItIsNoBetterThanTheWornOne) {
  const std::vector<RecycleCase> cases = {
      {"weaker", Equip(10, itWeapon, 900), true},
      {"as good", Equip(11, itWeapon, 1000), true},
      {"better by half a point only", Equip(12, itWeapon, 1005), true},
      {"better by a point", Equip(13, itWeapon, 1010), false},
      {"no piece of its type worn", Equip(14, itHelmet, 10), false},
      {"the worn piece unknown", Equip(15, itExtraWeapon, 10), false},
      {"bracelet weaker than the right hand", Equip(16, itBracelet, 900), true},
      {"bracelet better than the right hand", Equip(17, itBracelet, 2000), false},
      {"no equipment", Equip(18, itFunctionItem, 10), false},
      {"type 0", Equip(19, itUndefinedType, 10), false},
      {"other sex, though better", Equip(20, itWeapon, 5000, {{UseCondition::ucGender, GameEnum::FEMALE}}),
       true},
      {"either sex", Equip(21, itWeapon, 5000, {{UseCondition::ucGender, 2}}), false},
      {"own sex", Equip(22, itWeapon, 5000, {{UseCondition::ucGender, GameEnum::MALE}}), false},
      {"other profession, though better", Equip(23, itWeapon, 5000, {{UseCondition::ucJob, 2}}), true},
      {"any profession", Equip(24, itWeapon, 5000, {{UseCondition::ucJob, 0}}), false},
      {"own profession", Equip(25, itWeapon, 5000, {{UseCondition::ucJob, 1}}), false},
  };
  for (const RecycleCase& each : cases) {
    // The bag stays empty here: the judgement takes an item id and needs its configuration, not a
    // record in the bag.
    items_.AddItemConfig({each.config});
    EXPECT_EQ(items_.GetIsCanRecycle(each.config.item_id), each.recyclable) << each.name;
  }
  EXPECT_FALSE(items_.GetIsCanRecycle(4000));  // Unknown, and now asked for.
  kernel_.Step();
  // The nested matcher accepts 4000 in whichever batch it was sent, beside other ids that were
  // asked for on the way.
  EXPECT_THAT(config_requests_, Contains(Contains(4000)));
}

struct GroupCase {
  const char* name;
  ItemConfigRecord config;
  int group;
};

// The level caps are inclusive: level 40 is still in band 1 and 45 is in band 2, while 85 lies
// beyond the last cap of 80. A circle decides before the level does, so circle 2 with level 90
// gives band 7. The result is -1 when no band fits or the piece is worth keeping, as with the last
// one, which scores 500 and would otherwise join band 2.
TEST_F(RecycleTest, APieceJoinsTheFirstBandOfItsCircleOrOfItsLevel) {
  const std::vector<GroupCase> cases = {
      {"level 45", Equip(30, itWeapon, 10, {Level(45)}), 2},
      {"level 40 at the first cap", Equip(31, itWeapon, 10, {Level(40)}), 1},
      {"no level", Equip(32, itWeapon, 10), 1},
      {"level 80 at the last cap", Equip(33, itWeapon, 10, {Level(80)}), 5},
      {"level 85 beyond every cap", Equip(34, itWeapon, 10, {Level(85)}), -1},
      {"circle 2, whatever its level", Equip(35, itWeapon, 10, {Level(90), Circle(2)}), 7},
      {"circle 4", Equip(36, itWeapon, 10, {Circle(4)}), 9},
      {"circle 5 of no band", Equip(37, itWeapon, 10, {Circle(5)}), -1},
      {"not worth recycling", Equip(38, itWeapon, 5000, {Level(45)}), -1},
  };
  for (const GroupCase& each : cases) {
    items_.AddItemConfig({each.config});
    EXPECT_EQ(BagData::GetRecycleBagType(each.config.item_id), each.group) << each.name;
  }
  EXPECT_EQ(BagData::GetRecycleBagType(4000), -1);
}

// The bands shown on an open day, by number.
std::vector<int> Shown(const std::vector<RecycleRow>& rows) {
  std::vector<int> numbers;
  for (const RecycleRow& row : rows) numbers.push_back(row.config.row);
  return numbers;
}

// Days 2 and 3 lie on either side of the opening of band 6, which fixes its first day. The five
// level bands are there from day 0.
TEST_F(RecycleTest, TheBandsOfCirclesAreShownFromTheirOpenDay) {
  for (const auto& [day, rows] : std::vector<std::pair<int, std::vector<int>>>{
           {0, {1, 2, 3, 4, 5}},
           {2, {1, 2, 3, 4, 5}},
           {3, {1, 2, 3, 4, 5, 6}},
           {7, {1, 2, 3, 4, 5, 6, 7}},
           {15, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
       }) {
    SetOpenDay(day);
    EXPECT_EQ(Shown(bag_.setRecycleBagListData()), rows) << "day " << day;
  }
}

TEST_F(RecycleTest, EachBandCountsItsPiecesAndTheirExperience) {
  SetOpenDay(2);
  // The washed piece is passed as an extra record, so its configuration is added here.
  items_.AddItemConfig({Equip(44, itWeapon, 10, {Level(30)})});
  ItemRecord washed = Item(44, 44);
  // Three numbers packed into one field: 50 from bit 16 up, 1 in the second byte and 11 in the
  // lowest. This is what sets the piece apart. With its level of 30 and score of 1 it would
  // otherwise be the fourth in band 1.
  washed.smith_1 = 50 << 16 | 1 << 8 | 11;
  FillBag({Equip(40, itWeapon, 10, {Level(35)}), Equip(41, itNecklace, 10, {Level(45)}),
           Equip(42, itDress, 10, {Level(20)}), Equip(43, itWeapon, 10, {Circle(1)}),
           Equip(45, itSpecialRing, 10, {Level(30)})},
          {washed});

  bag_.InitRecycleBagList();
  // The special ring (type 11) is grouped, the washed weapon is not.
  EXPECT_THAT(bag_.GetRecycleBagList().at(1), testing::SizeIs(3));
  const std::vector<RecycleRow> rows = bag_.setRecycleBagListData();
  ASSERT_EQ(Shown(rows), (std::vector<int>{1, 2, 3, 4, 5}));
  // The group list holds three pieces but the row counts two: the special ring adds neither to the
  // count nor to the experience. What remains is the weapon with 10000 and the dress with 9000.
  EXPECT_EQ(rows[0].reCycleCount, 2);
  EXPECT_EQ(rows[0].exp, 10000 + 9000);
  EXPECT_THAT(rows[0].cycleList, ElementsAre(Identity{40}, Identity{42}));
  EXPECT_EQ(rows[1].exp, 9000);
  EXPECT_EQ(rows[2].reCycleCount, 0);
  // The circle band is hidden on day 2 but keeps its values; its piece counts in no shown row.
  EXPECT_EQ(bag_.GetRecycleRowValues()[5].reCycleCount, 1);
  EXPECT_EQ(bag_.GetRecycleRowValues()[5].exp, 1250000);

  // A later refresh starts from nothing.
  items_.DeleteOneItem({40});
  bag_.InitRecycleBagList();
  // Piece 42 is the one left. Adding to the earlier count of 2 would have given 3.
  EXPECT_EQ(bag_.setRecycleBagListData()[0].reCycleCount, 1);
}

TEST_F(RecycleTest, TheCarriedListsKeepTheirOrder) {
  // None of these has a level or circle condition, so they all land in band 1. They are given out
  // of order, and two more records of item 52 follow, one of them bound.
  FillBag({Equip(50, itWeapon, 10), Equip(52, itWeapon, 10), Equip(51, itWeapon, 10)});
  items_.AddOneItem(Item(60, 52, 1, 1), ItemGetType{});
  items_.AddOneItem(Item(61, 52), ItemGetType{});
  bag_.InitRecycleBagList(1);
  std::vector<std::pair<int, int>> order;
  for (const auto& record : bag_.GetRecycleBagList().at(1))
    order.emplace_back(record->item_id, record->is_bind);
  // Higher item ids come first, and within one id the unbound records precede the bound one.
  EXPECT_THAT(order, ElementsAre(std::pair(52, 0), std::pair(52, 0), std::pair(52, 1), std::pair(51, 0),
                                 std::pair(50, 0)));
  bag_.DelRecycleBagData(bag_.GetRecycleBagList().at(1)[0]);
  EXPECT_THAT(bag_.GetRecycleBagList().at(1), testing::SizeIs(4));
  // The number in brackets is the length of the band's list, so it has dropped from 5 to 4 with
  // the removal above. The texts read "level 40 and below" and "levels 41 to 50".
  EXPECT_EQ(bag_.GetRecycleBtnList()[0], "40级以下(4)");
  EXPECT_EQ(bag_.GetRecycleBtnList()[1], "41-50级(0)");

  bag_.AddRecycleData(items_.GetItemInBagBySeries({50}));
  bag_.AddRecycleData(items_.GetItemInBagBySeries({51}));
  // Removal goes by series and hands the record back. A second try finds nothing and gives null,
  // and item 51 has moved up to the front.
  EXPECT_EQ(bag_.DelRecycleData({50})->item_id, 50);
  EXPECT_EQ(bag_.DelRecycleData({50}), nullptr);
  EXPECT_EQ(bag_.GetRecycleList()[0]->item_id, 51);
  bag_.InitRecycleList();
  EXPECT_THAT(bag_.GetRecycleList(), IsEmpty());
}

TEST_F(RecycleTest, AMalformedBandIsLeftOutAndTheOthersKeepTheirNumbers) {
  const EquipRecycleTable table = EquipRecycleTable::FromJson(*Json::Parse(R"({"expTable": [
      [0, 40, [1, 2], "EquipRecyName001", 0],
      [0, "x", [1], "EquipRecyName002", 0],
      {"circle": 1},
      [1, 0, [5, 6, 7], "EquipRecyName003"]]})"));
  ASSERT_EQ(table.rows.size(), 2u);
  // A band's number is its place in the table, counted before the bad ones are left out, so the
  // fourth entry is row 4 though it is second in the vector.
  EXPECT_EQ(table.rows[1].row, 4);
  // Experience is looked up by a number starting at 1: of 5, 6, 7 the third is 7, and a fourth
  // does not exist.
  EXPECT_EQ(table.rows[1].ExpOf(3), 7);
  EXPECT_EQ(table.rows[1].ExpOf(4), std::nullopt);
  EXPECT_TRUE(table.rows[1].IsOpen(0));  // No open day: always shown.
  EXPECT_TRUE(log_.Contains("row 2 of expTable"));
  EXPECT_TRUE(EquipRecycleTable::FromJson(*Json::Parse(R"({"expTable": 3})")).rows.empty());
}

}  // namespace
}  // namespace ostrel::test
