/*
 * Drives the bag's item model with pushed records and configurations, and compares what it keeps,
 * asks for and announces. Its three requests to the owner end in the fixture's vectors and
 * counter, while its change notices are gathered in changes_. Configuration requests and the
 * latest notice are held back until kernel_.Step() runs the timers, so tests step before they look
 * at those. Flights, counts, gems and runes are up to date as soon as the call returns.
 */
#include "client/game/bag/ItemData.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/rune/RuneData.h"
#include "protocolcommon/AwardType.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class ItemDataTest : public BagFixture {
 protected:
  // The members are built before this body runs, so the model can be subscribed to here. Of the
  // members, listening_ is declared last and so destroyed first, while the changes_ its callback
  // writes to still exists.
  ItemDataTest() {
    listening_ =
        items_.NotifyDataChangeCallBack([this](const ItemChange& change) { changes_.push_back(change); });
  }

  // The item ids of the bag, by cell.
  std::map<int, int> Cells() const {
    std::map<int, int> cells;
    for (const auto& [index, record] : items_.GetBagItemDataList()) cells[index] = record->item_id;
    return cells;
  }

  // Cell i gets item 20 + i with series 100 + i, so a count of 6 gives items 20 to 25 under series
  // 100 to 105.
  void FillDensely(int count) {
    std::vector<ItemRecord> records;
    for (int i = 0; i < count; ++i) records.push_back(Item(100 + i, static_cast<uint16_t>(20 + i)));
    items_.SetDataList(records);
    // The list notice is still held back at this point. It has to be delivered before the clear,
    // or it would turn up among the changes of the test itself.
    kernel_.Step();
    changes_.clear();
  }

  RuneData runes_;  // Tells the bag which vessel a rune belongs to.
  ItemData items_{Requests()};
  std::vector<ItemChange> changes_;
  Subscription listening_;
};

// The two questions before the first step become one request, because an id that is already queued
// is not queued again.
TEST_F(ItemDataTest, AnUnknownIdIsAskedForOnceAndInBatchesOfTwentyFive) {
  EXPECT_EQ(items_.GetItemConfig(7), nullptr);
  EXPECT_EQ(items_.GetItemConfig(7), nullptr);
  kernel_.Step();
  EXPECT_THAT(config_requests_, ElementsAre(ElementsAre(7)));
  EXPECT_EQ(items_.GetItemConfig(7), nullptr);  // Requested: not asked again.
  kernel_.Step();
  EXPECT_THAT(config_requests_, SizeIs(1));

  config_requests_.clear();
  // Sixty ids, 1000 to 1059, fill two batches of 25 and leave 10 for the third.
  for (int id = 1000; id < 1060; ++id) items_.GetItemConfig(id);
  kernel_.Step();
  ASSERT_THAT(config_requests_, SizeIs(3));
  EXPECT_THAT(config_requests_[0], SizeIs(25));
  EXPECT_THAT(config_requests_[1], SizeIs(25));
  EXPECT_THAT(config_requests_[2], SizeIs(10));
  EXPECT_EQ(items_.GetItemConfig(0), nullptr);
  kernel_.Step();
  EXPECT_THAT(config_requests_, SizeIs(3));  // Id 0 is never asked for.
}

TEST_F(ItemDataTest, ConfigurationsAreCachedAndAnnouncedAskedForOrNot) {
  std::vector<int> announced;
  const Subscription heard = items_.NotifyItemConfigCallBack([&](const auto& configs) {
    for (const auto& config : configs) announced.push_back(config.item_id);
  });
  // Asks for item 5 alone, so that the delivery below holds one configuration that was asked for
  // and one that was not.
  items_.GetItemConfig(5);
  kernel_.Step();
  items_.AddItemConfig({Config(5, itWeapon), Config(9)});
  EXPECT_THAT(announced, ElementsAre(5, 9));
  ASSERT_NE(items_.GetItemConfig(9), nullptr);
  EXPECT_EQ(items_.GetItemConfig(5)->type, itWeapon);
  EXPECT_TRUE(items_.GetIsEquip(5));
  EXPECT_FALSE(items_.GetIsEquip(9));        // Type 0 is no equipment...
  EXPECT_TRUE(ItemData::GetIsEquipType(0));  // ...though the type counts as one.
  EXPECT_EQ(items_.GetItemName(9), "item");
  EXPECT_EQ(items_.GetItemName(11), "error");
  // This compares pointers, so the port has to answer with the very entry the model keeps, not an
  // equal copy.
  EXPECT_EQ(ItemPort::Get().GetItemConfig(9), items_.GetItemConfig(9));
}

TEST_F(ItemDataTest, ALostConnectionForgetsWhatWasAskedForSoAReconnectAsksAgain) {
  items_.GetItemConfig(7);
  kernel_.Step();
  items_.GetItemConfig(8);  // Still queued when the connection goes.
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_DISCONNECTED, std::string("normal"));
  kernel_.Step();
  // Id 8 was dropped from the queue, so the step after the disconnect sends nothing. Id 7 is back
  // to unknown although its request had gone out, since the answer can no longer come over that
  // connection.
  EXPECT_THAT(config_requests_, ElementsAre(ElementsAre(7)));
  EXPECT_EQ(items_.GetConfigCache().GetState(7), ItemConfigCache::State::UNKNOWN);
  items_.GetItemConfig(7);
  items_.GetItemConfig(8);
  kernel_.Step();
  // Both ids are asked for anew, now in one batch, as they were queued before the same step.
  EXPECT_THAT(config_requests_, ElementsAre(ElementsAre(7), ElementsAre(7, 8)));
}

// The newest notice is kept until a different one comes or the timer runs. With a, b the arrival
// of b releases a, so one notice is heard before the step and b follows at the step. In a, b, a
// the two equal ones are not neighbours, so all three are heard.
TEST_F(ItemDataTest, EqualNoticesInARowAreMergedAndTheLastArrivesAtTheTimer) {
  const ItemChange a{ITEM_CHANGE_TYPE::CHANGE, 1, 0, {1}};
  const ItemChange b{ITEM_CHANGE_TYPE::CHANGE, 2, 1, {2}};
  struct Case {
    std::vector<ItemChange> sent;
    size_t before_timer;
    std::vector<ItemChange> heard;
  };
  for (const Case& c : {Case{{a, a}, 0, {a}}, Case{{a, b}, 1, {a, b}}, Case{{a, b, a}, 2, {a, b, a}}}) {
    changes_.clear();
    for (const ItemChange& change : c.sent) items_.NoticeItemChange(change);
    EXPECT_EQ(changes_.size(), c.before_timer);
    kernel_.Step();
    EXPECT_EQ(changes_, c.heard);
  }
}

TEST_F(ItemDataTest, AWholeListIsSortedDenselyWithOneListNotice) {
  // Sent out of order on purpose: the bound item 4 comes before the unbound one, and item 1318
  // comes last.
  items_.SetDataList({Item(1, 5), Item(2, 4, 1, 1), Item(3, 4, 1, 0), Item(4, 1318)});
  kernel_.Step();
  // Item 1318 leads in spite of its high id, and the others follow by rising id. The cells run
  // from 0 without a gap.
  EXPECT_THAT(Cells(), ElementsAre(std::pair(0, 1318), std::pair(1, 4), std::pair(2, 4), std::pair(3, 5)));
  EXPECT_EQ(items_.GetGridData(1)->is_bind, 0);  // Unbound before bound.
  EXPECT_THAT(changes_, ElementsAre(ItemChange{ITEM_CHANGE_TYPE::LIST}));
  EXPECT_EQ(items_.GetItemIndex(5), 3);
  EXPECT_EQ(items_.GetItemIndex(6), -1);
}

TEST_F(ItemDataTest, AnAddedItemTakesTheLowestEmptyCellAndFlies) {
  FillDensely(6);
  // Series 103 is item 23 in cell 3. Its removal leaves a hole there and the later cells do not
  // move up, so cell 3 is the lowest empty one for the new item.
  items_.DeleteOneItem({103});
  items_.AddOneItem(Item(200, 77), ItemGetType::ScenePickup);
  kernel_.Step();
  EXPECT_EQ(items_.GetGridData(3)->item_id, 77);
  // A notice names the item, its cell and its series. The last number of an added item goes with
  // the way it was got: 1 for ScenePickup here, 7 for AwardItem in the next test.
  EXPECT_THAT(changes_, ElementsAre(ItemChange{ITEM_CHANGE_TYPE::DEL, 23, 3, {103}},
                                    ItemChange{ITEM_CHANGE_TYPE::ADD, 77, 3, {200}, 1}));
  EXPECT_THAT(flights_, ElementsAre(77));
  EXPECT_EQ(bag_list_requests_, 0);
  // One item left and one came, so six cells are taken and four of the ten are free.
  EXPECT_EQ(items_.GetEmptyNum(), OPEN_CELLS - 6);
}

// The server only adds what it has room for, so a full bag here means that the client is out of step.
TEST_F(ItemDataTest, AnItemAddedToAFullBagIsKeptAndTheBagAskedForAgain) {
  FillDensely(OPEN_CELLS);
  items_.AddOneItem(Item(300, 88), ItemGetType::AwardItem);
  kernel_.Step();
  ASSERT_NE(items_.GetItemInBagBySeries({300}), nullptr);
  // Cells 0 to 9 are taken, so the item goes into cell 10, the first one past the open cells,
  // rather than being dropped or put over another.
  EXPECT_EQ(items_.GetGridData(OPEN_CELLS)->item_id, 88);
  EXPECT_THAT(changes_, ElementsAre(ItemChange{ITEM_CHANGE_TYPE::ADD, 88, OPEN_CELLS, {300}, 7}));
  EXPECT_EQ(bag_list_requests_, 1);
  EXPECT_TRUE(log_.Contains("added while all 10 open cells are taken"));
}

TEST_F(ItemDataTest, OnlyACountRiseFlies) {
  FillDensely(2);
  // The record already counts 1, so this is no rise, and the next call is a fall. Neither makes
  // the icon fly.
  items_.BagItemNumChange({100}, 1);
  items_.BagItemNumChange({100}, 0);
  EXPECT_THAT(flights_, ElementsAre());
  items_.BagItemNumChange({101}, 5);
  EXPECT_THAT(flights_, ElementsAre(21));
  EXPECT_EQ(items_.GetItemNumInBagById(21), 5);
  items_.BagItemNumChange({999}, 5);  // Not in the bag.
  kernel_.Step();
  // One notice is for cell 0 and one for series 101. The unknown series 999 adds none.
  EXPECT_THAT(changes_, SizeIs(2));  // The two changes of cell 0 are one notice.
}

// Gems are summed by count over their records, while runes are listed record by record under the
// zero-based vessel. Both are read without a step, so they have to change within the call that
// changes the bag.
TEST_F(ItemDataTest, GemsAndRunesFollowTheBag) {
  items_.SetDataList({Item(1, 601, 3), Item(2, 602), Item(3, 2201), Item(4, 2211), Item(5, 50)});
  EXPECT_EQ(items_.GetBagStoneList().at(1).at(1), 3);
  EXPECT_EQ(items_.GetBagStoneList().at(1).at(2), 1);
  EXPECT_THAT(items_.GetBagRuneList().at(0), SizeIs(1));
  EXPECT_THAT(items_.GetBagRuneList().at(1), SizeIs(1));  // Rune 2211 belongs to the second vessel.
  items_.AddOneItem(Item(6, 601, 2), ItemGetType::OtherGetItem);
  items_.AddOneItem(Item(7, 2202), ItemGetType::OtherGetItem);
  // The records of series 1 and 6 are both item 601 and add up: 3 + 2 = 5. Deleting series 1 below
  // takes its 3 away again and leaves 2.
  EXPECT_EQ(items_.GetBagStoneList().at(1).at(1), 5);
  EXPECT_THAT(items_.GetBagRuneList().at(0), SizeIs(2));
  items_.DeleteOneItem({1});
  items_.DeleteOneItem({3});
  EXPECT_EQ(items_.GetBagStoneList().at(1).at(1), 2);
  EXPECT_THAT(items_.GetBagRuneList().at(0), SizeIs(1));
  items_.BagItemNumChange({6}, 9);
  EXPECT_EQ(items_.GetBagStoneList().at(1).at(1), 9);
}

TEST_F(ItemDataTest, TheBagHasAQuickUseItemWhileItHoldsOneOfTheMarkedItems) {
  items_.SetDataList({Item(1, 601), Item(2, 979)});  // 979 is marked in the client's quick-use rows.
  EXPECT_TRUE(items_.GetIsHasQuickUseItem());
  items_.DeleteOneItem({2});
  // Item 601 is still in the bag but is not marked, so the answer has to follow the marks and not
  // whether the bag is empty.
  EXPECT_FALSE(items_.GetIsHasQuickUseItem());
}

TEST_F(ItemDataTest, TypeNamesComeFromTheTextsAndMaterialsShareOne) {
  EXPECT_EQ(ItemData::GetItemTypeName(itWeapon), Language::Text("EquipTypeName", 1));
  EXPECT_EQ(ItemData::GetItemTypeName(itRune), Language::Text("Common", "Stuff"));
  for (const int medicine : {itMedicaments, itFastMedicaments, itMedicaments2})
    EXPECT_EQ(ItemData::GetItemTypeName(medicine), "药品") << medicine;  // 回春药 is no material.
  EXPECT_EQ(ItemData::GetItemTypeName(99), "");
}

// The answer is an optional, so a kind without an item stays distinct from an item id of 0. Two
// kinds, qatYb and qatActivityYb, share one item.
TEST_F(ItemDataTest, EveryNamedKindThatIsNoItemHasAnItemOfItsOwnAndNoOtherKindHasOne) {
  for (const auto& [kind, item_id] : std::vector<std::pair<int, std::optional<int>>>{
           {tagAwardType::qatEquipment, std::nullopt},  // Its entries name their item.
           {1, std::nullopt},                           // A kind without a name.
           {tagAwardType::qatExp, COMMON_CONSTS::VIRTUAL_ITEM_EXP},
           {tagAwardType::qatBindMoney, COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN},
           {tagAwardType::qatMoney, COMMON_CONSTS::VIRTUAL_ITEM_COIN},
           {tagAwardType::qatBindYb, COMMON_CONSTS::VIRTUAL_ITEM_BINDGOL},
           {tagAwardType::qatAchievePoint, COMMON_CONSTS::VIRTUAL_ITEM_ACHIEVE_POINT},
           {tagAwardType::qatYb, COMMON_CONSTS::VIRTUAL_ITEM_YB},
           {tagAwardType::qatActivityYb, COMMON_CONSTS::VIRTUAL_ITEM_YB},
           {6, std::nullopt},
           {-1, std::nullopt},
       }) {
    EXPECT_EQ(items_.GetVirtualItemId(kind), item_id) << kind;
  }
}

// An entry of type 0 keeps its own id, 561. The others get the item that stands for their type,
// whether their id is 0 or left out, and type 9, which has none, ends with item id 0.
TEST_F(ItemDataTest, ACellOfAnAwardThatIsNoItemShowsTheItemOfItsKind) {
  struct Case {
    const char* entry;
    int item_id;
  } cases[] = {{R"({"type": 3, "id": 0, "count": 500})", COMMON_CONSTS::VIRTUAL_ITEM_BIND_COIN},
               {R"({"type": 2, "count": 100})", COMMON_CONSTS::VIRTUAL_ITEM_EXP},
               {R"({"type": 10, "id": 0, "count": 588})", COMMON_CONSTS::VIRTUAL_ITEM_YB},
               {R"({"type": 0, "id": 561, "count": 1})", 561},
               {R"({"type": 9, "id": 0, "count": 1})", 0}};
  for (const Case& c : cases) {
    const std::optional<CellItem> item = ToCellItem(AnyValue(*Json::Parse(c.entry)));
    ASSERT_TRUE(item) << c.entry;
    EXPECT_EQ(item->item_id, c.item_id) << c.entry;
  }
}

TEST_F(ItemDataTest, ConsignmentNamesComeFromTheFirstCategoryHoldingTheType) {
  for (const auto& [type, name] : std::vector<std::pair<int, std::string>>{
           {itWeapon, "武器"},
           {itSpecialRing, "特戒"},
           {itDizzyRing, "特戒"},
           {itQuestItem, Language::Text("Common", "Stuff")},  // From 100 on, whatever the table holds.
           {itFastMedicaments, Language::Text("Common", "Stuff")},
           {itSwing, ""},
           {0, ""},
       }) {
    EXPECT_EQ(ItemData::GetConsignmentTypeName(type), name) << type;
  }
  // Type 3 is listed under both "a" and "c", and the earlier one wins. The entry without types and
  // the bare 7 are passed over with a log line, and "c" after them is still read.
  const ConsignmentTypes table(*Json::Parse(R"({"typeList": [
      {"name": "a", "types": [3]}, {"name": "b"}, 7, {"name": "c", "types": [3, 4]}]})"));
  EXPECT_EQ(table.Name(3), "a");
  EXPECT_EQ(table.Name(4), "c");
  EXPECT_TRUE(log_.Contains("consignment/ConsignmentType is malformed"));
}

TEST_F(ItemDataTest, ASecondModelLogsAndTakesOver) {
  {
    ItemData second;
    EXPECT_TRUE(log_.Contains("[ItemData] Attemp to create a singleton twice !"));
    EXPECT_EQ(ItemData::Instance, &second);
  }
  // The end of the second model clears Instance. The first is not put back, although items_ is
  // still alive here.
  EXPECT_EQ(ItemData::Instance, nullptr);
}

}  // namespace
}  // namespace ostrel::test
