/*
 * Drives BagCtrl from both ends over a fake connection. Push delivers a server message, whose
 * effect is then read from ItemData, EquipData or BagData, while Take and Sent show what the
 * client wrote. Requests that are gathered over a frame and the queue of flying items move only
 * when kernel_.Step runs, so those tests step the kernel before they look. Take removes the
 * messages it returns, which makes the order of Take and Sent matter within a test.
 */
#include "client/game/bag/BagCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/role/EquipData.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/FakeGameServer.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class BagCtrlTest : public BagFixture {
 protected:
  // Members are built in this order and destroyed in reverse, so the connection exists before the
  // controller and outlives it.
  ConnectedGameServer server_;
  BagCtrl bag_;
};

// The event is fired twice to show that entering again repeats both requests; nothing remembers
// that the lists were already asked for.
TEST_F(BagCtrlTest, EnteringAsksForTheBagAndTheFirstStoragePage) {
  for (int entry = 0; entry < 2; ++entry) GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server_.Take<CSGetBagListReq>(), SizeIs(2));
  const auto pages = server_.Take<CSStorageListReq>();
  ASSERT_THAT(pages, SizeIs(2));
  EXPECT_EQ(pages[0].storage_id, 1);
}

// The new count replaces the old one: 3 becomes 9, not 12. Once series 1 is deleted, series 2 and
// 3 remain, and slot 2 of the grid, counted from 1, holds series 3 with its changed level.
TEST_F(BagCtrlTest, BagMessagesFeedTheItemModel) {
  server_.Push(SCRoleBagItemList{.item_list = {Item(1, 5), Item(2, 6, 3)}});
  server_.Push(SCAddOneItemToBag{.equip = Item(3, 7), .reason = ItemGetType::ScenePickup});
  server_.Push(SCItemChangeNum{.series = {2}, .num = 9});
  server_.Push(SCDeleteOneItem{.series = {1}});
  ItemRecord changed = Item(3, 7);
  changed.strengthen_level = 4;
  server_.Push(SCOneItemInfoChange{.equip = changed});
  const ItemData& items = *ItemData::Instance;
  EXPECT_EQ(items.GetItemInBagBySeries({1}), nullptr);
  EXPECT_EQ(items.GetItemNumInBagBySeries({2}), 9);
  EXPECT_EQ(items.GetGridData(2)->strengthen_level, 4);
}

// Both pieces share item id 11, so only the series can tell where a change belongs. Series 1 is
// worn and gets level 5, series 2 lies in the bag and gets 6. The worn one must not turn up in the
// bag as a side effect. The local EquipData is found by the controller without being passed in, so
// it has to live through the pushes.
TEST_F(BagCtrlTest, AChangedWornPieceGoesToTheWornEquipmentAndABagPieceToTheBag) {
  EquipData equip;
  server_.Push(SCItemConfig{.item_list = {Config(11, itWeapon)}});
  equip.SetDataList({Item(1, 11)});
  server_.Push(SCRoleBagItemList{.item_list = {Item(2, 11)}});
  for (const uint64_t series : {1, 2}) {
    ItemRecord changed = Item(series, 11);
    changed.strengthen_level = static_cast<uint8_t>(series + 4);
    server_.Push(SCOneItemInfoChange{.equip = changed});
  }
  ASSERT_TRUE(equip.GetEquipBySeries({1}));
  EXPECT_EQ(equip.GetEquipBySeries({1})->strengthen_level, 5);
  EXPECT_EQ(ItemData::Instance->GetItemInBagBySeries({1}), nullptr);
  EXPECT_EQ(ItemData::Instance->GetItemInBagBySeries({2})->strengthen_level, 6);
}

// Each lookup of an unknown id only notes a miss; the requests leave when the kernel steps. Sixty
// misses make 25 + 25 + 10, hence three requests with ten ids in the last.
TEST_F(BagCtrlTest, MissesOfOneFrameGoOutInRequestsOfTwentyFiveAndArrive) {
  for (int id = 1; id <= 60; ++id) ItemData::Instance->GetItemConfig(id);
  kernel_.Step();
  const auto requests = server_.Take<CSItemConfigReq>();
  ASSERT_THAT(requests, SizeIs(3));
  EXPECT_THAT(requests[2].item_list, SizeIs(10));
  server_.Push(SCItemConfig{.item_list = {Config(3, itWeapon)}});
  ASSERT_NE(ItemData::Instance->GetItemConfig(3), nullptr);
  server_.Drop();
  ItemData::Instance->GetItemConfig(4);
  kernel_.Step();
  EXPECT_THAT(server_.Sent(), SizeIs(0));  // No connection: the model asked, but nothing could go out.
}

// Slots 1 and 2 of page 2 are taken, so the item lands in slot 3 and its record carries page
// number 2. As a slot was found, the page is not asked for again.
TEST_F(BagCtrlTest, AStoredItemTakesTheFirstEmptySlotOfItsOwnPage) {
  server_.Push(SCStorageList{.storage_id = 1, .storage_list = {Item(1, 5)}});
  server_.Push(SCStorageList{.storage_id = 2, .storage_list = {Item(2, 5), Item(3, 5)}});
  // Page 1 has room, yet the server put the item on page 2.
  server_.Push(SCStorageAddItem{.storage_id = 2, .item = Item(4, 8)});
  const BagData& storage = *BagData::Instance;
  EXPECT_EQ(storage.GetStorageItem(2, 3)->item_id, 8);
  EXPECT_EQ(storage.GetStorageItem(2, 3)->storage_id, 2);
  EXPECT_EQ(storage.GetStorageItem(1, 2), nullptr);
  EXPECT_THAT(server_.Take<CSStorageListReq>(), SizeIs(0));
}

// With no free slot the client's picture of the page can't match the server's. The item is
// dropped, every slot keeps id 5, and one request for page 1 fetches the true state.
TEST_F(BagCtrlTest, AStoredItemForAFullPageAsksForThePageInsteadOfOverwriting) {
  std::vector<ItemRecord> full;
  // Despite its name, StroagePageCount is the number of slots on one page, so this loop fills page
  // 1 exactly.
  for (int i = 0; i < BagData::Instance->StroagePageCount(); ++i) full.push_back(Item(10 + i, 5));
  server_.Push(SCStorageList{.storage_id = 1, .storage_list = full});
  server_.Push(SCStorageAddItem{.storage_id = 1, .item = Item(99, 8)});
  for (int slot = 1; slot <= BagData::Instance->StroagePageCount(); ++slot) {
    EXPECT_EQ(BagData::Instance->GetStorageItem(1, slot)->item_id, 5);
  }
  const auto pages = server_.Take<CSStorageListReq>();
  ASSERT_THAT(pages, SizeIs(1));
  EXPECT_EQ(pages[0].storage_id, 1);
}

// Unlike the bag, a storage page does not close up: after series 1 leaves, slot 1 is empty and
// series 2 is still in slot 2. The pushed count is the new total, not a difference.
TEST_F(BagCtrlTest, StorageRemovalsCountsLockAndMoney) {
  server_.Push(SCStorageList{.storage_id = 1, .storage_list = {Item(1, 5), Item(2, 6)}});
  server_.Push(SCStorageRemoveItem{.storage_id = 1, .item_series = {1}});
  server_.Push(SCStorageRemoveItem{.storage_id = 1, .item_series = {7}});  // Not there: nothing changes.
  server_.Push(SCStoragItemNumchange{.storage_id = 1, .series = {2}, .item_change_num = 4});
  server_.Push(SCStoragLockType{.lock_type = LOCKSTATEID::LOCKED});
  server_.Push(SCStoragMoney{.gold_val = 12, .coin_val = 34});
  server_.Push(SCStorageDeadline{.storage_id = 1, .deadline = 5});
  const BagData& storage = *BagData::Instance;
  EXPECT_EQ(storage.GetStorageItem(1, 1), nullptr);
  EXPECT_EQ(storage.GetStorageItem(1, 2)->num, 4);
  EXPECT_EQ(storage.GetStorageLockType(), LOCKSTATEID::LOCKED);
  EXPECT_EQ(storage.GetStorageGoldNum(), 12);
  EXPECT_EQ(storage.GetStorageCoinNum(), 34);
}

TEST_F(BagCtrlTest, SendersWriteTheirFieldsInWireOrder) {
  // Only the series is passed; the expectations below fix the defaults that go out with it, among
  // them a count of 1 rather than 0.
  BagCtrl::SendUseItem({5});
  const auto uses = server_.Take<CSUseItemReq>();
  ASSERT_THAT(uses, SizeIs(1));
  EXPECT_EQ(uses[0].is_hero, 0);
  EXPECT_EQ(uses[0].param, 0);
  EXPECT_EQ(uses[0].num, 1u);
  EXPECT_EQ(uses[0].target_role_name, "");

  BagCtrl::SendStorageRecoveryLockReq();
  BagCtrl::SendStorageChangeLockReq("old", "new");
  // Sent has to be read before the Take below, which removes both messages. The recovery request
  // is a single byte with no passwords behind it, while the change carries the old and the new one
  // in that order.
  ASSERT_THAT(server_.Sent(), SizeIs(2));
  EXPECT_EQ(server_.Sent()[0].body, std::string(1, '\x02'));
  const auto locks = server_.Take<CSStorageLockReq>();
  EXPECT_EQ(locks[1].password, "old");
  EXPECT_EQ(locks[1].n_password, "new");

  // The three series travel together in one request, not in one request each.
  BagCtrl::EquipRecycle(7, {{1}, {2}, {3}});
  const auto recycles = server_.Take<CSEquipRecycle>();
  ASSERT_THAT(recycles, SizeIs(1));
  EXPECT_THAT(recycles[0].equip_t, SizeIs(3));
}

// The purchase names the offer by its item id, and the count sent is 1 whatever number of items
// the offer itself holds.
TEST_F(BagCtrlTest, AnOfferOfTheBagShopIsBoughtOnePieceAtATimeFromStoreOne) {
  const std::vector<BagShopRow> offers = BagData::Instance->SelectBagShopItem();
  ASSERT_FALSE(offers.empty());
  BagCtrl::SendBuyBagShopItem(offers[0].id);
  const auto buys = server_.Take<CSNpcShopBuy>();
  ASSERT_THAT(buys, SizeIs(1));
  EXPECT_EQ(buys[0].item_id, offers[0].id);
  EXPECT_EQ(buys[0].item_count, 1);
  EXPECT_EQ(buys[0].npc_stord_id, 1);
}

TEST_F(BagCtrlTest, OfABurstOfGainsTheLastTwelveFlyOneEverySixHundredthsOfASecond) {
  for (int id = 1; id <= 13; ++id) bag_.PlayAnimationOnGetItem(id);
  EXPECT_THAT(bag_.GetFlyQueue(), SizeIs(12));
  EXPECT_EQ(bag_.GetFlyQueue().front(), 2);
  kernel_.Step();
  EXPECT_THAT(bag_.GetFlyQueue(), SizeIs(11));
  kernel_.Step(0.03);
  EXPECT_THAT(bag_.GetFlyQueue(), SizeIs(11));
  kernel_.Step(0.03);
  EXPECT_THAT(bag_.GetFlyQueue(), SizeIs(10));
}

}  // namespace
}  // namespace ostrel::test
