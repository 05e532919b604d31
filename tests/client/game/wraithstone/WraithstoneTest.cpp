/*
 * Exercises the wraithstone records, their senders and the upgrade reminder with a small
 * configuration of four location rows and four stones. Server messages and senders number
 * locations and holes from 0, while the data's lookups number locations from 1, so record 3 of a
 * list is RecordAt(4). Replies pushed through the fake server reach the controller's data, and the
 * equipment data then counts locations from those records, the bag and the tower floor. A full
 * list has to arrive before there are any records to look up.
 */
#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/wraithstone/WraithstoneCtrl.h"
#include "protocolcommon/GameAttributeType.h"
#include "client/ports/TowerPort.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class FakeTower : public TowerPort {
 public:
  int GetMaxTowerFloor() const override { return floor; }

  int floor = 0;

 private:
  Binding binding_{*this};
};

// Locations 1 and 2 open at once, 3 at floor 10, 4 at floor 20; the rest have no row. Stones 4101..4103 are
// kind 1 at levels 1..3, 4201 kind 2 at level 1.
WraithstoneConfig SmallConfig() {
  // The deriveConfig rows are the suit tiers: tier 1 needs two stones of level 1 or higher, tier 2
  // one stone of level 3 or higher.
  const Json diamond = *Json::Parse(R"({
    "openHoleConds": [{"towerFloor": 0}, {"towerFloor": 0}, {"towerFloor": 10}, {"towerFloor": 20}],
    "deriveConfig": [{"level": 1, "count": 2, "prop": [{"type": 5, "value": 10}]},
                     {"level": 3, "count": 1, "prop": [{"type": 5, "value": 50}]}]})");
  const Json stones = *Json::Parse(R"({
    "4101": {"type": 1, "level": 1, "staitcAttrs": [{"type": 5, "value": 100}]},
    "4102": {"type": 1, "level": 2, "staitcAttrs": [{"type": 5, "value": 200}]},
    "4103": {"type": 1, "level": 3, "staitcAttrs": [{"type": 5, "value": 300}]},
    "4201": {"type": 2, "level": 1, "staitcAttrs": [{"type": 21, "value": 7}]}})");
  // These base rows are in the total even when nothing is inlaid: 1 of type 5 and 2 of type 21.
  const Json base = *Json::Parse(R"([[{"type": 5, "value": 1}], [{"type": 21, "value": 2}]])");
  return WraithstoneConfig::Read(diamond, stones, *Json::Parse("[4101, 4201]"), base);
}

// Works for the pick, take and upgrade replies alike, since they share these two field names. The
// location counts from 0 and the holes replace the record's whole set.
template <class M>
M Slot(uint8_t location, WraithstoneHoles holes) {
  M message;
  message.posIndex = location;
  message.stone_solt = holes;
  return message;
}

SCGetWraithstonList ElevenRecords() {
  SCGetWraithstonList list;
  // Locations 0 to 10 make up the eleven records of a complete list.
  for (uint8_t location = 0; location <= 10; ++location) list.wraithston_list.push_back({.location = location});
  return list;
}

class WraithstoneTest : public testing::Test {
 protected:
  WraithstoneData& Data() { return ctrl.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  FakeTower tower;
  FakeEquipmentWindow window;
  EquipmentCtrl equipment;
  WraithstoneCtrl ctrl{SmallConfig()};
};

TEST_F(WraithstoneTest, TheRoleAsksForTheListAtEveryLoginAndAReplyChangesTheRecordOfItsLocation) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(server.Take<CSSetWraithstonListReq>().size(), 2u);

  EXPECT_EQ(Data().RecordAt(1), nullptr);
  SCGetWraithstonList list = ElevenRecords();
  list.wraithston_list[3].smith = {4101, 0, 0, 0, 0, 0};
  server.Push(list);
  ASSERT_EQ(Data().GetWraithstonLis().size(), 11u);
  EXPECT_EQ(Data().RecordAt(4)->smith[0], 4101);

  server.Push(Slot<SCGetWraithstonPick>(3, {4102, 4201, 0, 0, 0, 0}));
  EXPECT_THAT(Data().RecordAt(4)->smith, ElementsAre(4102, 4201, 0, 0, 0, 0));
  // The list and the pick together leave exactly these two flushes, in this order.
  EXPECT_THAT(window.flushes, ElementsAre(Pair(TabIndex::equipment_wraithstone, "UpdateEquipView"),
                                          Pair(TabIndex::equipment_wraithstone, "all")));
  server.Push(Slot<SCGetWraithstonTake>(3, {4102, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Data().RecordAt(4)->smith[1], 0);
  server.Push(Slot<SCGetWraithstonUpgrade>(3, {4103, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Data().RecordAt(4)->smith[0], 4103);
}

TEST_F(WraithstoneTest, ALocationOutsideTheElevenIsLoggedAndChangesNothing) {
  LogCapture log;
  SCGetWraithstonList list = ElevenRecords();
  list.wraithston_list[0].smith[0] = 4101;
  server.Push(list);
  // 11 is the first location past the end. Its stones must turn up in no record, which the loop
  // below checks.
  server.Push(Slot<SCGetWraithstonPick>(11, {4103, 4103, 4103, 4103, 4103, 4103}));
  list.wraithston_list[10].location = 200;
  list.wraithston_list[0].smith[0] = 0;
  // One record with a bad location rejects the whole list: the change to record 0 in the same
  // message is not taken over either, so 4101 stays.
  server.Push(list);
  EXPECT_EQ(Data().RecordAt(1)->smith[0], 4101);
  EXPECT_FALSE(Data().WraithstonPick({.posIndex = 255}));
  for (int index = 1; index <= 11; ++index) EXPECT_NE(Data().RecordAt(index)->smith[1], 4103);
  EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("names location\t200")));
}

TEST_F(WraithstoneTest, TheHintOpensTheShopPanel) {
  server.Push(SCGetWraithstonUpgradeHint{});
  EXPECT_THAT(window.flushes, ElementsAre(Pair(TabIndex::equipment_wraithstone, "OpenWraithstoneShop")));
}

TEST_F(WraithstoneTest, SendersFillTheirFieldsAndAHoleOfNoKindIsNeverSent) {
  // Arguments are location, hole and the item's id, with location and hole counted from 0. The
  // next calls cover the last hole, 5, and the last location, 10.
  WraithstoneCtrl::SendWraithstonPick(3, 1, Identity{99});
  WraithstoneCtrl::SCGetWraithstonTake(3, 5);
  WraithstoneCtrl::SendWraithstonUpgrade(10, 0);
  const auto picks = server.Take<CSSetWraithstonPickReq>();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].location, 3);
  EXPECT_EQ(picks[0].trench, 1);
  EXPECT_EQ(picks[0].llid, Identity{99});
  EXPECT_EQ(server.Take<CSSetWraithstonTakeReq>().at(0).trench, 5);
  EXPECT_EQ(server.Take<CSSetWraithstonUpgrade>().at(0).location, 10);

  LogCapture log;
  const int no_kind = WraithstoneData::WraithstoneIDChangeTrench(4999);  // Unknown: hole 0.
  // Hole 0 means no kind, so the sender receives -1 and must refuse it. Location 11 and hole 6
  // below are each one past their range, and every refusal logs one error.
  WraithstoneCtrl::SendWraithstonPick(3, no_kind - 1, Identity{99});
  WraithstoneCtrl::SCGetWraithstonTake(11, 0);
  WraithstoneCtrl::SendWraithstonUpgrade(0, 6);
  EXPECT_THAT(server.Take<CSSetWraithstonPickReq>(), IsEmpty());
  EXPECT_THAT(server.Take<CSSetWraithstonTakeReq>(), IsEmpty());
  EXPECT_THAT(server.Take<CSSetWraithstonUpgrade>(), IsEmpty());
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(WraithstoneTest, AStoneGoesIntoTheHoleOfItsFirstAttribute) {
  struct Case {
    std::vector<ItemAttrEntry> attrs;
    int hole;
  };
  // The first attribute with a nonzero value decides alone. A zero entry is skipped, but an
  // attribute that is no stone kind ends the search with 0 even when a stone attribute follows.
  const std::vector<Case> cases = {
      {{{GAME_ATTRIBUTE_TYPE::STONE_FANGYU, 10}}, 1},
      {{{GAME_ATTRIBUTE_TYPE::STONE_SHENGMIN, 10}, {GAME_ATTRIBUTE_TYPE::STONE_FANGYU, 3}}, 6},
      {{{GAME_ATTRIBUTE_TYPE::STONE_BAOJI, 0}, {GAME_ATTRIBUTE_TYPE::STONE_WUFANG, 3}}, 2},  // 0 is none.
      {{{GAME_ATTRIBUTE_TYPE::MAX_HP_ADD, 10}, {GAME_ATTRIBUTE_TYPE::STONE_FANGYU, 3}}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    // The same id is given new attributes in each pass, so the hole has to be worked out from the
    // current configuration on every call.
    items.Deliver(4500).attr_list = c.attrs;
    EXPECT_EQ(WraithstoneData::WraithstoneIDChangeTrench(4500), c.hole);
  }
}

TEST_F(WraithstoneTest, LocationsOpenAtTheirTowerFloor) {
  EXPECT_EQ(Data().IsOpenNowTower(3), 10);
  // A location without a row has no floor to report, yet it counts as open further down.
  EXPECT_EQ(Data().IsOpenNowTower(7), std::nullopt);
  EXPECT_TRUE(Data().IsLocationOpen(1, 0));
  EXPECT_FALSE(Data().IsLocationOpen(3, 9));
  EXPECT_TRUE(Data().IsLocationOpen(3, 10));
  EXPECT_TRUE(Data().IsLocationOpen(7, 0));  // No row: open.
}

TEST_F(WraithstoneTest, TheSuitTierIsTheHighestMetAndTheTotalAddsTheBaseRows) {
  EXPECT_EQ(Data().GetWraithstonCurSuitLevel(), 0);
  EXPECT_EQ(Data().GetStoneCountByLevel(3), 0);
  EXPECT_THAT(Data().WraithstonePropertyTotan(), testing::UnorderedElementsAre(AttrEntry{5, 1}, AttrEntry{21, 2}));

  SCGetWraithstonList list = ElevenRecords();
  list.wraithston_list[0].smith = {4101, 4201, 0, 0, 0, 0};
  list.wraithston_list[4].smith = {4999, 0, 0, 0, 0, 0};  // The decoration; an unlisted id.
  server.Push(list);
  // 4101 and 4201 are both level 1, which meets tier 1's count of two. The unlisted 4999 has no
  // level and adds nothing.
  EXPECT_THAT(Data().GetStoneLevelList(), ElementsAre(Pair(1, 2)));
  EXPECT_EQ(Data().GetWraithstonCurSuitLevel(), 1);
  list.wraithston_list[4].smith = {4103, 0, 0, 0, 0, 0};  // The decoration counts too.
  server.Push(list);
  // The argument is a tier, not a stone level. Tier 1 counts the three stones of level 1 or
  // higher, tier 2 the single one of level 3.
  EXPECT_EQ(Data().GetStoneCountByLevel(1), 3);
  EXPECT_EQ(Data().GetStoneCountByLevel(2), 1);
  EXPECT_EQ(Data().GetStoneCountByLevel(3), 0);  // No such tier.
  EXPECT_EQ(Data().GetWraithstonCurSuitLevel(), 2);
  // Type 5 is 100 + 300 from the stones plus 1 from the base row, and type 21 is 7 + 2. The suit
  // tier's own bonus is not part of this total.
  EXPECT_THAT(Data().WraithstonePropertyTotan(), testing::UnorderedElementsAre(AttrEntry{5, 401}, AttrEntry{21, 9}));
}

TEST_F(WraithstoneTest, EachOpenLocationThatCanTakeABetterStoneCountsOnce) {
  EXPECT_EQ(equipment.Data().GetWraithStoneRemind(), 0);  // Before the list.
  SCGetWraithstonList list = ElevenRecords();
  list.wraithston_list[0].smith = {4102, 0, 0, 0, 0, 0};
  server.Push(list);
  // The bag maps a kind to its levels and their counts: here five stones of kind 1 at level 2. An
  // equal level is no improvement, so location 1 does not count.
  bag.stones = {{1, {{2, 5}}}};  // Kind 1 at the level inlaid at location 1 only.
  EXPECT_EQ(equipment.Data().GetWraithStoneRemindByEquipIndex(1), 0);
  EXPECT_EQ(equipment.Data().GetWraithStoneRemindByEquipIndex(2), 1);
  // Open: 1, 2 and every location without a row except the decoration; 3 and 4 are locked.
  EXPECT_EQ(equipment.Data().GetWraithStoneRemind(), 7);
  tower.floor = 20;
  // Of eleven locations the decoration and location 1 drop out, which leaves 9. With 3 and 4 still
  // locked it was 7.
  EXPECT_EQ(equipment.Data().GetWraithStoneRemind(), 9);

  bag.stones = {{1, {{3, 1}}}, {2, {{1, 4}, {4, 2}}}};  // Two kinds can improve location 1: it counts once.
  EXPECT_EQ(equipment.Data().GetWraithStoneRemindByEquipIndex(1), 1);
  EXPECT_EQ(equipment.Data().GetWraithStoneRemind(), 10);
  bag.stones = {{1, {{11, 1}}}};  // Above the top level.
  EXPECT_EQ(equipment.Data().GetWraithStoneRemind(), 0);
}

}  // namespace
}  // namespace ostrel::test
