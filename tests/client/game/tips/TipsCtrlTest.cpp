/*
 * Covers the controller behind the detail windows: which window an item opens, how an item of
 * unknown kind waits for its configuration, what each button code sends, and when the player is
 * asked first. The button tests skip the windows and call UseItem through Use, then read the
 * requests from server_ by message type. Take also removes what it returns, so successive checks
 * in one test see only newer requests. Configurations are registered with Know first, since an
 * unknown item sends nothing.
 */
#include "client/game/tips/TipsCtrl.h"

#include "client/game/common/ViewName.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsFixture.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using enum TipHandle;
using enum ItemTipFrom;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class TipsCtrlTest : public TipsFixture {
 protected:
  void Use(TipHandle code, const ItemRecord& record, ItemTipFrom from = FROM_BAG,
           const ItemTipParam& param = {}) {
    tips_.UseItem(code, record, param, from);
  }
  // Reports only the uses sent since the previous call, which lets a test check several steps in
  // turn.
  std::vector<uint32_t> UsedCounts() {
    std::vector<uint32_t> counts;
    for (const CSUseItemReq& use : server_.Take<CSUseItemReq>()) counts.push_back(use.num);
    return counts;
  }
  // The alert is recognised by its "do not ask again" checkbox.
  bool AlertShows() { return FindByName("btn_nohint_checkbox") != nullptr; }
  void PressOk(bool tick) {
    // The tick has to be set before OK is pressed, so that it counts for this answer.
    if (tick) Tap(FindByName("btn_nohint_checkbox"));
    Tap(FindByName("btn_OK"));
  }
};

TEST_F(TipsCtrlTest, OpensTheEquipmentWindowForTypesOneToThirtyAndTheItemWindowOtherwise) {
  struct Case {
    uint8_t type;
    bool equip;
  };
  // The values 0, 1, 30 and 31 pin both edges of the equipment range. Adding the type to 500 gives
  // each case an item id, and so a configuration, of its own.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{30, true}, Case{31, false}, Case{113, false}}) {
    Know(500 + c.type, c.type);
    tips_.OpenItem(Item(1, static_cast<uint16_t>(500 + c.type)));
    EXPECT_EQ(tips_.GetEquipTip().IsOpen(), c.equip) << int{c.type};
    EXPECT_EQ(tips_.GetItemTip().IsOpen(), !c.equip) << int{c.type};
    // Both windows are closed whatever opened, so the next case cannot pass on a window left over
    // from this one.
    tips_.GetEquipTip().Close();
    tips_.GetItemTip().Close();
  }
}

TEST_F(TipsCtrlTest, AnItemOfUnknownKindOpensWhenItsConfigurationArrives) {
  tips_.OpenItem(Item(1, 42));
  EXPECT_FALSE(tips_.GetItemTip().IsOpen());
  // The arrival of another item's configuration must not open the waiting one.
  Know(43);
  EXPECT_FALSE(tips_.GetItemTip().IsOpen());
  Know(42);
  ui_.RunFor(0.5);
  EXPECT_TRUE(tips_.GetItemTip().IsOpen());
  EXPECT_TRUE(ShowsText("物品", tips_.GetItemTip().GetRootNode()));
  // It opens once: a later configuration of the same kind opens nothing again.
  tips_.GetItemTip().Close();
  Know(42);
  EXPECT_FALSE(tips_.GetItemTip().IsOpen());
}

TEST_F(TipsCtrlTest, OnlyTheLatestAskOfUnknownKindsOpensWhenTheConfigurationsArrive) {
  tips_.OpenItem(Item(1, 42));
  // The second request replaces the first, so the later arrival of 42 opens nothing. Item 44 then
  // comes with type 1 and opens the equipment window.
  tips_.OpenItem(Item(2, 44));
  Know(42);
  EXPECT_FALSE(tips_.GetItemTip().IsOpen());
  Know(44, 1);
  EXPECT_TRUE(tips_.GetEquipTip().IsOpen());
  EXPECT_FALSE(tips_.GetItemTip().IsOpen());
}

TEST_F(TipsCtrlTest, TheBagCellsReachTheControllerThroughTheItemPort) {
  Know(42);
  auto record = std::make_shared<ItemRecord>(Item(7, 42, 3));
  // The cell itself names no series, so finding series 7 in the window proves that the record
  // inside source was used.
  ItemPort::Get().OpenItem(CellItem{.item_id = 42, .source = AnyValue(record)}, FROM_BAG,
                           AnyValue(ItemTipParam{}));
  ASSERT_TRUE(tips_.GetItemTip().IsOpen());
  ASSERT_TRUE(tips_.GetItemTip().GetRecord());
  EXPECT_EQ(tips_.GetItemTip().GetRecord()->series, Identity{7});
}

TEST_F(TipsCtrlTest, UseSendsTheStackOnlyForBatchItems) {
  // Know returns the configuration it registered; the copy serves as a template for item 44, which
  // differs by its batchType.
  ItemConfigRecord batch = Know(42);
  Know(43);
  batch.item_id = 44;
  batch.batchType = 1;
  Know(batch);
  Use(HANDLE_USE, Item(1, 43, 5));
  Use(HANDLE_USE, Item(2, 44, 5));
  // Both stacks hold 5: the plain item is used once, the batch item with the whole stack.
  EXPECT_THAT(UsedCounts(), ElementsAre(1u, 5u));
}

TEST_F(TipsCtrlTest, TheRenameCardOpensItsWindowAndTheTeleportStoneIsAlsoUsed) {
  for (const uint16_t id : {991, 1785, 1786}) Know(id);
  Use(HANDLE_USE, Item(1, 1785));
  // Neither 1785 nor 1786 may send a use request, so the single one counted at the end comes from
  // 991.
  EXPECT_THAT(UsedCounts(), IsEmpty());
  Use(HANDLE_USE, Item(2, 1786));
  EXPECT_THAT(UsedCounts(), IsEmpty());
  Use(HANDLE_USE, Item(3, 991));
  EXPECT_THAT(UsedCounts(), ElementsAre(1u));
}

TEST_F(TipsCtrlTest, NothingIsDoneForAnItemOfUnknownKind) {
  Use(HANDLE_USE, Item(1, 77));
  Use(HANDLE_SPLIT, Item(1, 77));
  EXPECT_THAT(server_.Sent(), IsEmpty());
}

TEST_F(TipsCtrlTest, EachButtonSendsItsRequest) {
  Know(42);
  Know(11, itWeapon);
  Use(HANDLE_SPLIT, Item(1, 42, 9), FROM_NORMAL, {.num = 4});
  // Without a number in the parameters the split falls back to 1, whatever the stack of 9 holds.
  Use(HANDLE_SPLIT, Item(1, 42, 9));
  const auto splits = server_.Take<CSSplitItemReq>();
  ASSERT_THAT(splits, SizeIs(2));
  EXPECT_EQ(splits[0].split_num, 4);
  EXPECT_EQ(splits[1].split_num, 1);

  Use(HANDLE_EQUIP, Item(2, 11));
  EXPECT_THAT(server_.Take<CSFitOutEquip>(), SizeIs(1));
  Use(HANDLE_TAKEOFF, Item(2, 11), FROM_BAG);  // No row for that origin.
  Use(HANDLE_TAKEOFF, Item(2, 11), FROM_BAG_EQUIP);
  // Two take-offs were asked for, but only the one from the worn slot may send.
  EXPECT_THAT(server_.Take<CSTakeOffEquip>(), SizeIs(1));

  ItemRecord stored = Item(3, 42);
  // Taking out must name the storage the item lies in, so an id other than 1 is used to tell it
  // from a fixed value.
  stored.storage_id = 2;
  Use(HANDLE_TAKEOUT, stored, FROM_STORAGE_ON_BAG_STORAGE);
  const auto takeouts = server_.Take<CSMoveItemToBagFromStorage>();
  ASSERT_THAT(takeouts, SizeIs(1));
  EXPECT_EQ(takeouts[0].storage_id, 2);

  Use(HANDLE_INPUT, Item(4, 42), FROM_BAG_ON_BAG_STORAGE);
  const auto puts = server_.Take<CSMoveItemToStorageFromBag>();
  ASSERT_THAT(puts, SizeIs(1));
  // The bag item was given no storage of its own, and the request names storage 1.
  EXPECT_EQ(puts[0].storage_id, 1);
  EXPECT_EQ(puts[0].item_series, Identity{4});
}

TEST_F(TipsCtrlTest, ADestroyFromAnOriginWithoutItsRowAsksNothingAndSendsNothing) {
  Know(42);
  Use(HANDLE_DESTROY, Item(1, 42), FROM_BAG_ON_BAG_STORAGE);
  // The origin is checked before the question is asked, so the player is not asked to confirm
  // something that cannot happen.
  EXPECT_FALSE(AlertShows());
  EXPECT_THAT(server_.Sent(), IsEmpty());
}

TEST_F(TipsCtrlTest, ADiscardIsConfirmedFirstAndNotAskedAgainOnceThePlayerSaysSo) {
  Know(42, 0, "金创药");
  Use(HANDLE_DISCARD, Item(1, 42));
  ui_.Step();
  EXPECT_TRUE(ShowsText("确定要丢弃金创药吗？"));
  EXPECT_THAT(server_.Take<CSDeleteItemReq>(), IsEmpty());
  // The ticked choice covers destroying as well as discarding, and it holds for other items too:
  // the next call is for series 2.
  PressOk(true);
  EXPECT_THAT(server_.Take<CSDeleteItemReq>(), SizeIs(1));
  // A destroy of a bound item is now done at once, too.
  Use(HANDLE_DESTROY, Item(2, 42, 1, 1), FROM_BAG);
  const auto deletes = server_.Take<CSDeleteItemReq>();
  ASSERT_THAT(deletes, SizeIs(1));
  EXPECT_EQ(deletes[0].series, Identity{2});
}

TEST_F(TipsCtrlTest, AVipLevelBelowTheNeedOpensThePromptWhenAsked) {
  role_.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 1;
  // With false as the second argument the check only answers; with true, as below, it also opens
  // the prompt.
  EXPECT_FALSE(TipsCtrl::HasVipPower(2, false));
  EXPECT_FALSE(tips_.GetVipLimitView().IsOpen());
  int teleports = 0;
  EXPECT_FALSE(TipsCtrl::HasVipPower(
      2, true, {.vip = 2, .r_btn = "传送", .r_btn_event = [&teleports] { ++teleports; }}));
  ui_.FinishLoading(tips_.GetVipLimitView());
  ui_.Step();
  ASSERT_TRUE(tips_.GetVipLimitView().IsOpen());
  EXPECT_TRUE(ShowsText("传送"));
  // The right button runs the caller's event exactly once and closes the prompt.
  tips_.GetVipLimitView().OnClickRight();
  EXPECT_EQ(teleports, 1);
  EXPECT_FALSE(tips_.GetVipLimitView().IsOpen());
  // A level equal to the need is enough.
  role_.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 2;
  EXPECT_TRUE(TipsCtrl::HasVipPower(2, true));
}

TEST_F(TipsCtrlTest, ASecondControllerLeavesTheFirstInPlace) {
  TipsCtrl second;
  // The fixture's controller came first and stays the instance; the second one is only reported in
  // the log.
  EXPECT_EQ(TipsCtrl::Instance, &tips_);
  EXPECT_TRUE(ui_.log.Contains("[TipsCtrl] attempt to create singleton twice!"));
}

}  // namespace
}  // namespace ostrel::test
