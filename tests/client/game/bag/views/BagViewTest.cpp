/*
 * Drives the bag window through taps and server messages and checks what it draws, sends and
 * opens. Opening the window sorts the items into a paged grid; its buttons start another sort or
 * open a window beside it, which moves the bag off the screen's centre. The tests share the
 * fixture's fake server, role and VIP check. Slides and countdowns advance with the UI steps a
 * test runs, so a test settles the UI before it reads a final position.
 */
#include "client/game/bag/views/BagView.h"

#include <set>

#include "client/game/bag/views/BagWindowsFixture.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/ServerTableMessages.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the scene port and keeps the teleport indices asked for, in the order of the
// calls.
struct FakeMap : ScenePort {
  void QuickTelepot(int index) override { teleports.push_back(index); }

  std::vector<int> teleports;
  // Declared after the vector, so the vector exists before the binding is made and is destroyed
  // after it.
  Binding binding{*this};
};

class BagViewTest : public BagWindowsFixture {
 protected:
  BagView& Bag() { return static_cast<BagView&>(View(ViewName::Bag)); }
  // Needs a window whose grid is built and an index that has a cell, because the pointer is
  // dereferenced at once.
  BaseRender& Cell(int index) { return *Bag().GetGrid()->GetCell(index); }
};

TEST_F(BagViewTest, OpeningSortsTheBagIntoPagesOfTwentyFiveAndShowsTheMoney) {
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20), Item(2, 601, 3), Item(3, 1001)}});
  server.Push(SCDeleteOneItem{.series = {1}});  // Leaves cell 0 empty until the next sort.
  role.attrs[OBJ_ATTR::ACTOR_COIN] = 500;
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 50;
  Open(ViewName::Bag);
  ASSERT_NE(Bag().GetGrid(), nullptr);
  // 30 cells at 25 a page fill one page and 5 cells of a second. The cell count itself stays 30
  // and is not rounded up to 50.
  EXPECT_EQ(Bag().GetGrid()->GetPageCount(), 2);
  EXPECT_EQ(Bag().GetGrid()->GetMaxCellCount(), BAG_CELLS);
  // The page marks count from 0: the second page has toggle_radio1, and number 2 would belong to a
  // third page.
  EXPECT_TRUE(Bag().ui.Find("toggle_radio1")->isVisible());
  EXPECT_FALSE(Bag().ui.Find("toggle_radio2")->isVisible());
  const auto shown = ToCellItem(Cell(0).GetData());
  // The deletion above emptied cell 0, so an item in it shows that opening the window sorted the
  // bag.
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->item_id, 0);
  // Coins and bound coins are one balance, which the coin label shows.
  EXPECT_EQ(Bag().ui.Text("label_bind_coin_num").getString(), "500");
  EXPECT_EQ(Bag().ui.Text("label_gold_num").getString(), "50");

  // 20,000,000 coins and 5,000,000 bound coins make the 25,000,000 expected below. Only the coins
  // go through SetAttr, and they go last, yet the gold label has to show its new value too.
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 7000;
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 5'000'000;
  role.SetAttr(OBJ_ATTR::ACTOR_COIN, 20'000'000);
  ui.Step();
  EXPECT_EQ(Bag().ui.Text("label_bind_coin_num").getString(), "25,000,000");
  EXPECT_EQ(Bag().ui.Text("label_gold_num").getString(), "7,000");
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(BagViewTest, AnItemTapOpensItsDetailFromTheBagOrFromTheBagBesideTheStorage) {
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20)}});
  Open(ViewName::Bag);
  Tap(Cell(1).GetView());  // Empty.
  Tap(Cell(0).GetView());
  Open(ViewName::Storage);
  // The same cell as before, but with the storage open the detail gets a different origin.
  Tap(Cell(0).GetView());
  ASSERT_EQ(items.tips.size(), 2u);
  EXPECT_EQ(items.tips[0].item.item_id, 561);
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_BAG);
  EXPECT_EQ(items.tips[1].from, ItemTipFrom::FROM_BAG_ON_BAG_STORAGE);
}

TEST_F(BagViewTest, TheSortButtonCountsDownFiveSecondsAndDoesNothingMeanwhile) {
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20), Item(2, 601, 3)}});
  Open(ViewName::Bag);
  XButton& sort = Bag().ui.Button("btn_cleanup");
  TapNode(ViewName::Bag, "btn_cleanup");
  EXPECT_EQ(sort.getTitleText(), "整理(5)");
  // Which item the sort puts into cell 0 is not fixed here, so its series is read from the model.
  // Deleting it makes a hole that another sort would close.
  const Identity first = ItemData::Instance->GetGridData(0)->series;
  server.Push(SCDeleteOneItem{.series = first});
  ui.RunFor(2);
  EXPECT_EQ(sort.getTitleText(), "整理(3)");
  TapNode(ViewName::Bag, "btn_cleanup");
  EXPECT_EQ(ItemData::Instance->GetGridData(0), nullptr);  // Not sorted.

  // The cooldown outlasts the window.
  Bag().Close();
  Open(ViewName::Bag);
  TapNode(ViewName::Bag, "btn_cleanup");
  // About 2.6 seconds of the five had passed at the tap above, so 3.1 more end the countdown. Had
  // that tap started a new one, about two seconds would be left and the title would still carry a
  // number.
  ui.RunFor(3.1);
  EXPECT_EQ(Bag().ui.Button("btn_cleanup").getTitleText(), "整理");
  TapNode(ViewName::Bag, "btn_cleanup");
  EXPECT_NE(ItemData::Instance->GetGridData(0), nullptr);
}

// The sort joins the stacks of a kind and bind state that stacks, and closes up the cells the joins empty.
TEST_F(BagViewTest, TheSortAsksTheServerToJoinStacksAndClosesUpOnceItHasAnswered) {
  constexpr uint16_t POTION = 561, SWORD = 1001;
  // Both kinds have a dup of 255 and differ in type. The swords must still stay apart, so dup
  // alone does not make a kind stack.
  server.Push(SCItemConfig{.item_list = {{.item_id = POTION, .name = "回春药", .type = 103, .dup = 255},
                                         {.item_id = SWORD, .name = "新手剑", .type = 1, .dup = 255}}});
  server.Push(SCRoleBagItemList{.item_list = {Item(1, POTION, 1), Item(2, SWORD), Item(3, POTION, 19),
                                              Item(4, POTION, 5, 1), Item(5, SWORD), Item(6, POTION, 2)}});
  Open(ViewName::Bag);
  TapNode(ViewName::Bag, "btn_cleanup");
  std::vector<std::pair<uint64_t, uint64_t>> joins;
  for (const CSMergeItemReq& merge : server.Take<CSMergeItemReq>())
    joins.emplace_back(merge.source_series.bits, merge.target_series.bits);
  ASSERT_EQ(joins.size(), 2u);
  const uint64_t target = joins[0].second;
  EXPECT_EQ(joins[1].second, target);
  // Three different series have to come out: the unbound potions 1, 3 and 6. The bound potion 4
  // and the swords 2 and 5 take no part, and which potion becomes the target is left open.
  EXPECT_THAT((std::set<uint64_t>{target, joins[0].first, joins[1].first}), testing::ElementsAre(1, 3, 6));

  server.Push(SCDeleteOneItem{.series = {joins[0].first}});
  server.Push(SCItemChangeNum{.series = {target}, .num = 20});
  ui.Step();
  // Six items less one joined source. Five entries with a highest index of 5 leave one of the
  // cells 0 to 5 empty.
  EXPECT_EQ(ItemData::Instance->GetBagItemDataList().size(), 5u);
  EXPECT_EQ(ItemData::Instance->GetBagItemDataList().rbegin()->first,
            5);  // A hole, until every join is told.
  server.Push(SCDeleteOneItem{.series = {joins[1].first}});
  server.Push(SCItemChangeNum{.series = {target}, .num = 22});
  ui.Step();
  ui.Step();
  const ItemData::BagTable& cells = ItemData::Instance->GetBagItemDataList();
  // Two swords, the bound potion and the joined one, now in cells 0 to 3. The joined stack holds 1
  // + 19 + 2 = 22.
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells.rbegin()->first, 3);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(POTION, 0), 22);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(POTION, 1), 5);
}

TEST_F(BagViewTest, StorageNeedsVipOneAndRecyclingVipTwo) {
  struct Case {
    int vip;
    std::string_view button;
    std::string_view window;
    bool opens;
  };
  FakeMap map;
  for (const Case& each :
       {Case{0, "btn_storage", ViewName::Storage, false}, Case{1, "btn_storage", ViewName::Storage, true},
        Case{1, "btn_huishou", ViewName::Recycle, false}, Case{2, "btn_huishou", ViewName::Recycle, true}}) {
    // Replaces the grade 4 of the fixture. Each button is tried one grade below its limit and then
    // at it, so two of the four cases leave a prompt.
    role.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = each.vip;
    Open(ViewName::Bag);
    TapNode(ViewName::Bag, each.button);
    Settle();
    EXPECT_EQ(IsOpen(each.window), each.opens) << each.button << " at VIP " << each.vip;
    Bag().Close();
    Settle();
  }
  ASSERT_EQ(tips.prompts.size(), 2u);
  EXPECT_EQ(tips.prompts[0].vip, 1);
  EXPECT_EQ(tips.prompts[0].npc_name, "仓库管理员");
  EXPECT_EQ(tips.prompts[0].scene_name, "青石城");
  EXPECT_EQ(tips.prompts[1].vip, 2);
  EXPECT_EQ(tips.prompts[1].npc_name, "装备回收商");
  // The callbacks run after the bag has closed, so they may not depend on an open window. The
  // storage prompt leads to index 5, the recycling prompt to index 1.
  for (const VipLimitRequest& prompt : tips.prompts) prompt.r_btn_event();
  EXPECT_THAT(map.teleports, ElementsAre(5, 1));
}

TEST_F(BagViewTest, ADockedSideWindowGivesWayToTheOneTheBagAsksFor) {
  Open(ViewName::Bag);
  const double center = ScreenWidth() / 2;
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), center);
  TapNode(ViewName::Bag, "btn_shop");
  Settle();
  ASSERT_TRUE(IsOpen(ViewName::BagShop));
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), (ScreenWidth() - BAGVIEWSIZE::SHOP_WIDTH) / 2);
  // On a screen 1000 wide the shop's centre would be at 699. The distance between the two centres,
  // (SHOP_WIDTH + 398) / 2, does not depend on the screen.
  EXPECT_DOUBLE_EQ(RootX(ViewName::BagShop), (ScreenWidth() + 398) / 2);
  TapNode(ViewName::Bag, "btn_shop");  // The one that stands there: nothing changes.
  Settle();
  EXPECT_TRUE(IsOpen(ViewName::BagShop));

  TapNode(ViewName::Bag, "btn_storage");
  Settle();
  EXPECT_FALSE(IsOpen(ViewName::BagShop));
  EXPECT_TRUE(IsOpen(ViewName::Storage));
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), (ScreenWidth() - BAGVIEWSIZE::STORAGE_WIDTH) / 2);
  TapNode(ViewName::Bag, "btn_huishou");
  Settle();
  EXPECT_FALSE(IsOpen(ViewName::Storage));
  EXPECT_TRUE(IsOpen(ViewName::Recycle));

  View(ViewName::Recycle).Close();
  Settle();
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), center);
}

TEST_F(BagViewTest, ASideWindowOpenedWhileTheBagSlidesBackTakesItWhereItWantsIt) {
  Open(ViewName::Storage);
  View(ViewName::Storage).Close();
  // One step only: the bag is still on its way to the centre when the next window opens. Settling
  // here would end the slide and leave nothing to test.
  ui.Step();
  Open(ViewName::Recycle);
  EXPECT_DOUBLE_EQ(RootX(ViewName::Bag), (ScreenWidth() - BAGVIEWSIZE::STORAGE_WIDTH) / 2);
}

TEST_F(BagViewTest, ClosingTheBagClosesTheWindowsBesideIt) {
  Open(ViewName::Storage);
  Open(ViewName::StorageMoney);
  ASSERT_TRUE(IsOpen(ViewName::Bag));
  ViewManager::Instance->Close(ViewName::Bag);
  // Read without a step in between, so the neighbours have to be closed by the time the call
  // returns.
  EXPECT_FALSE(IsOpen(ViewName::Storage));
  EXPECT_FALSE(IsOpen(ViewName::StorageMoney));
}

TEST_F(BagViewTest, ASidePanelAskedForBeforeTheLayoutExistsWaitsForTheShow) {
  // The bag has not been opened yet, so the request has to be kept until it is shown. The later
  // request for another panel takes effect at once.
  BagCtrl::OpenBagLeft("shop");
  Open(ViewName::Bag);
  EXPECT_TRUE(Bag().ui.Layout("layout_bag_shop").isVisible());
  BagCtrl::OpenBagLeft("exp_ball");
  EXPECT_FALSE(Bag().ui.Layout("layout_bag_shop").isVisible());
}

// A table names a window by a text, which opens only a window of the fixed list of names.
TEST_F(BagViewTest, ATableOpensOnlyAWindowOfTheFixedList) {
  ItemData::OpenViewByCfg(StorageViews::Protect);
  ItemData::OpenViewByCfg("Nowhere#2");
  Settle();
  EXPECT_FALSE(IsOpen(StorageViews::Protect));
  // Without a password, opening Protect leads on to Encryption, so a check of Protect alone would
  // miss that it had been opened.
  EXPECT_FALSE(IsOpen(StorageViews::Encryption));
  ItemData::OpenViewByCfg("Storage");
  Settle();
  EXPECT_TRUE(IsOpen(ViewName::Storage));
}

}  // namespace
}  // namespace ostrel::test
