/*
 * Checks BagData without a connection: the paged storage, its money and sort cooldown, the
 * equipment counts and the bag shop's offers. Pages and slots are counted from 1, and most storage
 * tests fill pages with AddStorageList before they look up, change or sort records. The equipment
 * counts and the offers also depend on ItemData and OtherData, which BagData reaches without being
 * handed them.
 */
#include "client/game/bag/BagData.h"

#include <gmock/gmock.h>

#include "client/game/bag/BagFixture.h"
#include "client/game/common/MoneyType.h"
#include "client/game/other/OtherData.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/systool/FrameClock.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

class BagDataTest : public BagFixture {
 protected:
  // Page 1 full, page 2 with one record in slot 1.
  void FillPageOne() {
    std::vector<ItemRecord> page_one;
    // Slot n gets series 9 + n, which is how a later check knows that slot 3 must still hold
    // series 12.
    for (int i = 0; i < bag_.StroagePageCount(); ++i) page_one.push_back(Item(10 + i, 40));
    bag_.AddStorageList(1, page_one);
    bag_.AddStorageList(2, {Item(99, 41)});
  }

  ItemData items_{Requests()};
  BagData bag_;
};

// A value of the wrong type and a zero row count are both refused in favour of the defaults, 3
// pages and 5 rows, so a bad table can't produce a storage without slots.
TEST_F(BagDataTest, TheShapeAndLimitsComeFromTheTable) {
  EXPECT_EQ(bag_.GetConfig().nDepotPages, 3);
  EXPECT_EQ(bag_.StroagePageCount(), 25);
  const BagConfig broken = BagConfig::FromJson(*Json::Parse(R"({"nDepotPages": "x", "nDepotRow": 0})"));
  EXPECT_EQ(broken.nDepotPages, 3);
  EXPECT_EQ(broken.nDepotRow, 5);
  EXPECT_TRUE(log_.Contains("nDepotPages"));
}

// The second list for page 2 is shorter than the first. Slot 2 must end up empty, not keep the
// record of the earlier list.
TEST_F(BagDataTest, AListReplacesItsOwnPageOnly) {
  bag_.AddStorageList(1, {Item(1, 5)});
  bag_.AddStorageList(2, {Item(2, 6), Item(3, 7)});
  bag_.AddStorageList(2, {Item(4, 8)});
  EXPECT_EQ(bag_.GetStorageItem(1, 1)->item_id, 5);
  EXPECT_EQ(bag_.GetStorageItem(2, 1)->item_id, 8);
  EXPECT_EQ(bag_.GetStorageItem(2, 1)->storage_id, 2);
  EXPECT_EQ(bag_.GetStorageItem(2, 2), nullptr);
}

TEST_F(BagDataTest, EmptySlotsAreFoundPageByPage) {
  FillPageOne();
  // The pair is page, then slot: page 1 is full and page 2 has only slot 1 taken.
  EXPECT_EQ(bag_.GetOneEmptyStorage(), std::pair(2, 2));
  EXPECT_EQ(bag_.GetOneEmptySlot(1), std::nullopt);
  EXPECT_EQ(bag_.GetOneEmptySlot(3), 1);
  EXPECT_EQ(bag_.GetOneEmptySlot(4), std::nullopt);  // No such page.
  // The flat list counts from 0, so index 25 is slot 1 of page 2: (2 - 1) * 25 + (1 - 1).
  EXPECT_EQ(bag_.GetStorageList().at(bag_.StroagePageCount())->item_id, 41);
  EXPECT_FALSE(bag_.AddOneStorageItem(1, 3, Item(5, 5)));  // Taken.
  EXPECT_EQ(bag_.GetStorageItem(1, 3)->series.bits, 12u);
}

// The two lookups report a miss differently: the index search gives -1, the count change 0.
// Neither is a valid slot, but a caller testing for the wrong one would take a miss for a hit.
TEST_F(BagDataTest, SeriesLookupsAndCountChanges) {
  bag_.AddStorageList(1, {Item(1, 5), Item(2, 6)});
  EXPECT_EQ(bag_.GetStorageItemIndexBySeries(1, {2}), 2);
  EXPECT_EQ(bag_.GetStorageItemIndexBySeries(2, {2}), -1);
  EXPECT_EQ(bag_.GetStorageItemChangeCountIndex(1, {2}, 9), 2);
  EXPECT_EQ(bag_.GetStorageItem(1, 2)->num, 9);
  EXPECT_EQ(bag_.GetStorageItemChangeCountIndex(1, {7}, 9), 0);
}

// The records in slots 3 and 7 move up to 1 and 2, with id 1318 ahead of 9. The record of page 1
// stays on its page.
TEST_F(BagDataTest, APageIsSortedOnItsOwnFromSlotOne) {
  ASSERT_TRUE(bag_.AddOneStorageItem(2, 3, Item(1, 9)));
  ASSERT_TRUE(bag_.AddOneStorageItem(2, 7, Item(2, 1318)));
  bag_.AddStorageList(1, {Item(3, 2)});
  bag_.SortStorageList();
  EXPECT_EQ(bag_.GetStorageItem(2, 1)->item_id, 1318);
  EXPECT_EQ(bag_.GetStorageItem(2, 2)->item_id, 9);
  EXPECT_EQ(bag_.GetStorageItem(2, 3), nullptr);
  EXPECT_EQ(bag_.GetStorageItem(1, 1)->item_id, 2);
}

TEST_F(BagDataTest, MoneyRoomAndTheSortCooldown) {
  bag_.SetStorageCoinNum(40);
  bag_.SetStorageGoldNum(30);
  // The room left is the cap minus what is stored: type 1 is measured against the coins, while 3
  // and 0 both fall to the gold and its lower cap.
  EXPECT_EQ(bag_.GetStorageCanSaveMoney(1), 100000000 - 40);
  EXPECT_EQ(bag_.GetStorageCanSaveMoney(3), 1000000 - 30);
  EXPECT_EQ(bag_.GetStorageCanSaveMoney(0), 1000000 - 30);

  EXPECT_TRUE(bag_.GetCleanupCdIsEnd());
  // The cooldown lasts 5 seconds from the moment it is set, so it still holds at 104.9 and has
  // ended at exactly 105. Before the first sort it counts as ended.
  Status.NowTime = 100;
  bag_.SetCleanupCdEndTime();
  Status.NowTime = 104.9;
  EXPECT_FALSE(bag_.GetCleanupCdIsEnd());
  Status.NowTime = 105;
  EXPECT_TRUE(bag_.GetCleanupCdIsEnd());
}

TEST_F(BagDataTest, EquipmentIsCountedByLevelRange) {
  auto equip = [](uint16_t id, int circle, int level) {
    ItemConfigRecord config = Config(id, itWeapon);
    config.conds = {{UseCondition::ucLevel, level}, {UseCondition::ucMinCircle, circle}};
    return config;
  };
  items_.AddItemConfig({equip(31, 1, 50), equip(32, 1, 30), equip(33, 3, 50)});
  ItemRecord washed = Item(4, 31);
  // Packs three numbers into one field: 50 from bit 16 up, 1 in the second byte and 11 in the
  // lowest.
  washed.smith_1 = 50 << 16 | 1 << 8 | 11;
  items_.SetDataList({Item(1, 31), Item(2, 32), Item(3, 33), washed});
  // The bounds join circle and level as circle * 1000 + level. Item 31 gives 1050 and is inside,
  // 32 gives 1030 and 33 gives 3050, both outside; the washed copy of 31 makes the second hit.
  EXPECT_EQ(bag_.getEQCountByLevel(1040, 2060), 2);  // The washed piece counts here...
  // Circle 1 matches the plain 31 and 32, as 33 has circle 3. In the next call level 30 matches 32
  // alone, and type 0 does not restrict the type.
  EXPECT_EQ(bag_.getEQCountByLevelAndType(1, 0, itWeapon), 2);  // ...but not here.
  EXPECT_EQ(bag_.getEQCountByLevelAndType(0, 30, 0), 1);
}

// The item ids of the bag shop's offers.
std::vector<int> Offers(const std::vector<BagShopRow>& rows) {
  std::vector<int> ids;
  for (const BagShopRow& row : rows) ids.push_back(row.id);
  return ids;
}

TEST_F(BagDataTest, TheBagShopOffersTheItemsOfStoreOneFromTheirDay) {
  OtherData other;
  EXPECT_THAT(Offers(bag_.SelectBagShopItem()), ElementsAre(561, 601, 979));  // Before the server has told.
  // Item 602 appears by day 3 and 1318 by day 7. A new offer takes its place in the table's order,
  // ahead of 979, instead of going to the end.
  for (const auto& [day, ids] : std::vector<std::pair<int, std::vector<int>>>{
           {2, {561, 601, 979}}, {3, {561, 601, 602, 979}}, {7, {561, 601, 602, 1318, 979}}}) {
    other.SetOpenServerDays({.open_server_day = static_cast<uint16_t>(day)});
    EXPECT_EQ(Offers(bag_.SelectBagShopItem()), ids) << "day " << day;
  }
  // The loop left the server at day 7, so rows[2] is item 602.
  const std::vector<BagShopRow> rows = bag_.SelectBagShopItem();
  EXPECT_EQ(rows[0].itemCount, 10);
  EXPECT_EQ(rows[0].moneyCount, 2000);
  EXPECT_EQ(rows[2].itemCount, 1);  // Absent in the table.
  EXPECT_EQ(rows[2].moneyType, MoneyType::Yuanbao);
}

// A bad entry costs only itself: a missing or textual id, a negative price, and a day or id out of
// range are skipped, while 5 and 8 survive. Item 8 shows that a price may be absent. Item 9
// belongs to the second store and is not read, and a root that is not an array yields no offers.
TEST_F(BagDataTest, AMalformedOfferIsLeftOut) {
  const std::vector<BagShopRow> rows = BagShopRow::FromJson(*Json::Parse(R"([{"items": [
      {"id": 5, "moneyCount": 10}, {"moneyCount": 10}, {"id": "x"}, {"id": 6, "moneyCount": -1},
      {"id": 7, "limitDay": 1e12}, {"id": 40000}, {"id": 8, "moneyType": 2}]}, {"items": [{"id": 9}]}])"));
  EXPECT_THAT(Offers(rows), ElementsAre(5, 8));
  EXPECT_TRUE(log_.Contains("an item of store 1 of store/NPCStore is malformed"));
  EXPECT_THAT(BagShopRow::FromJson(*Json::Parse(R"({"items": []})")), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
