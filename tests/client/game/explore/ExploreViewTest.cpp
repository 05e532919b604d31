/*
 * Runs the treasure hunt window against a fake server: the draw page with its prize show, the
 * warehouse, the points shop and the lists of recent prizes. The tests open the window, switch
 * pages by index or by tab, tap buttons, and compare the requests sent and the widgets shown after
 * pushed replies. A built configuration with regular item numbers makes each expected list
 * computable. Two static helpers, for the price text and the purchase request, are tested without
 * the window.
 */
#include "client/game/explore/ExploreView.h"

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/common/TabIndex.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ExplorePort.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

std::vector<int> Ids(int from, int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(from + i);
  return ids;
}

DmkjCfg Cfg() {
  DmkjCfg cfg;
  cfg.cost = {{.gold = 100, .num = 1, .item_id = 0}, {.gold = 900, .num = 10}, {.gold = 4000, .num = 50}};
  // Two libraries; in each, profession p shows items from p * 100 (and effects after them).
  for (int library = 1; library <= 2; ++library) {
    // Item and effect lists alternate, so the items of profession p are list 2p - 1. Profession 2
    // in library 1 gets the third list, which starts at 1 * 1000 + 2 * 100 = 1200. The item
    // numbers differ between all lists, so a wrong choice shows in the result.
    auto& lists = cfg.clientShow.emplace_back();
    for (int prof = 1; prof <= 3; ++prof) {
      lists.push_back(Ids(library * 1000 + prof * 100, 18));
      lists.push_back(Ids(1, 18));
    }
  }
  // Nine goods go to the first shop page and the tenth to the second, which gives one page of the
  // window two grid pages and the other just one.
  for (int i = 1; i <= 10; ++i) cfg.shop.push_back({.id = 500 + i, .point = 5, .tabIndex = i == 10 ? 2 : 1});
  cfg.recycle = {{.id = 1, .name = "a", .level = 40, .circle = 0}};
  return cfg;
}

class ExploreViewTest : public testing::Test {
 protected:
  ExploreViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 30;
  }
  ExploreView& View() { return *explore.GetView(); }
  void Settle() { ui.RunFor(0.6); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Explore, page);
    Settle();
  }
  void TapNode(std::string_view node) {
    Tap(View().ui.Find(node));
    ui.Step();
  }
  std::vector<int> Prizes() {
    std::vector<int> ids;
    for (const auto& cell : View().GetPrizeCells())
      ids.push_back(cell && cell->GetItem() ? cell->GetItem()->item_id : 0);
    return ids;
  }

  // The interface and the connection come first because the controllers below are built after them
  // and destroyed before them.
  TestUi ui;
  ConnectedGameServer server;
  Notices notices;
  FakeRole role;
  BagCtrl bag;
  FakeItems items;
  ExploreCtrl explore{Cfg()};
};

TEST_F(ExploreViewTest, OpeningAlwaysShowsTheDrawPageAndAsksForItsData) {
  // Asks for the warehouse on purpose: the page given on opening is overruled by the draw page.
  Open(TabIndex::explore_store);
  EXPECT_EQ(View().GetShowIndex(), TabIndex::explore_main);
  EXPECT_THAT(server.Take<CSFirstPageDataReq>(), SizeIs(1));
  EXPECT_EQ(View().ui.Text("txt_need_gold_1").getString(), "100元宝");  // Kind 1's item id is 0.
  EXPECT_EQ(View().ui.Button("btn_tanbao_2").getTitleText(), "寻宝10次");
  // The number in the button's name is the kind that the request carries.
  TapNode("btn_tanbao_3");
  EXPECT_THAT(server.Take<CSXunbaoReq>(), ElementsAre(Field(&CSXunbaoReq::type_index, 3)));
}

TEST_F(ExploreViewTest, ThePrizeShowFollowsTheLibraryAndTheProfession) {
  Open(TabIndex::explore_main);
  EXPECT_EQ(Prizes(), Ids(1200, 18));  // Profession 2: entry 3 of library 1.
  // Both libraries list the same effects, 1 to 18. The comparison after the change of library
  // therefore expects the very same entries, while the items move from 1200 to 2200.
  const auto effects = View().GetPrizeEffects();
  EXPECT_TRUE(std::ranges::all_of(effects, [](const auto& effect) { return effect != nullptr; }));
  server.Push(SCXunBaoConfigInfo{.lib_index = 2});
  ui.Step();
  EXPECT_EQ(Prizes(), Ids(2200, 18));
  EXPECT_EQ(View().GetPrizeEffects(), effects);     // The effects stay.
  server.Push(SCXunBaoConfigInfo{.lib_index = 9});  // No such library: the show stays.
  ui.Step();
  EXPECT_EQ(Prizes(), Ids(2200, 18));
  // The unknown library number is stored all the same; only the show holds on to the last library
  // it could find.
  EXPECT_EQ(explore.Data().lib_index, 9);
}

TEST_F(ExploreViewTest, TheWarehouseIsAskedForWhenStaleAndMovesOnlyWhatTheServerNames) {
  Open(TabIndex::explore_main);
  View().ChangeToIndex(TabIndex::explore_store);
  Settle();
  // Leaves the number of requests open, as long as the stale warehouse is asked for at least once.
  EXPECT_THAT(server.Take<CSReturnWarehouseDataReq>(), SizeIs(testing::Ge(1u)));
  server.Push(SCWearHouseDataFrom{.item_list = {Item(1, 561, 3), Item(2, 601)}});
  ui.Step();
  ASSERT_NE(View().GetStoreGrid(), nullptr);
  EXPECT_EQ(View().GetStoreGrid()->GetMaxCellCount(), ExploreView::STORE_CELLS);
  EXPECT_THAT(View().GetStoreGrid()->GetDataList(), SizeIs(2));
  Tap(View().GetStoreGrid()->GetCell(0)->GetView());
  ASSERT_THAT(items.tips, SizeIs(1));
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_XUNBAO_BAG);

  TapNode("btn_extract");
  // The request carries a default Identity and not that of an item. The stored list follows the
  // server's reply, which names serial 2 alone, so serial 1 stays.
  EXPECT_THAT(server.Take<CSMovetoBagReq>(), ElementsAre(Field(&CSMovetoBagReq::series, Identity{})));
  server.Push(SCMoveToBag{.series_list = {Identity{2}}});
  ui.Step();
  EXPECT_THAT(explore.Data().GetWearHouseAllData(), ElementsAre(Field(&ItemRecord::series, Identity{1})));
  TapNode("btn_recycle");
  // Level 40 and circle 0 come from the only recycling row in Cfg().
  EXPECT_THAT(server.Take<CSDmkjRecycle>(), ElementsAre(testing::AllOf(Field(&CSDmkjRecycle::level, 40),
                                                                       Field(&CSDmkjRecycle::circle, 0))));

  // A fresh warehouse is not asked for again.
  View().ChangeToIndex(TabIndex::explore_main);
  View().ChangeToIndex(TabIndex::explore_store);
  Settle();
  // Relies on the earlier Take having removed the first requests, and on no item configuration
  // having arrived since, which would make the warehouse stale again.
  EXPECT_THAT(server.Take<CSReturnWarehouseDataReq>(), IsEmpty());
}

// Every page has its tab beside the window; a tap on one shows its page.
TEST_F(ExploreViewTest, ATabStripLeadsToTheWarehouseAndThePointsPages) {
  Open(TabIndex::explore_main);
  ASSERT_NE(View().tabbar.Get(), nullptr);
  // The draw page is open at the start and comes last here, so each tap has to change the page.
  for (const int page : {TabIndex::explore_store, TabIndex::Explore_shop2, TabIndex::explore_main}) {
    const Node* tab = View().tabbar.Get()->GetToggleTarget(page).node;
    ASSERT_NE(tab, nullptr) << page;
    // Checks that the tab can be reached before tapping it, so that a covered or misplaced tab
    // fails here, under its page number, and not later as a wrong page.
    ASSERT_TRUE(IsReachable(*tab)) << page;
    Tap(*tab);
    Settle();
    EXPECT_EQ(View().GetShowIndex(), page);
  }
  EXPECT_EQ(TextOf(*View().tabbar.Get()->GetToggleTarget(TabIndex::explore_store).node), "仓库");
}

TEST_F(ExploreViewTest, AShopPageListsItsGoodsOverPagesAndBuysByTablePosition) {
  for (int id = 501; id <= 510; ++id) items.Deliver(static_cast<uint16_t>(id));
  Open(TabIndex::explore_main);
  View().ChangeToIndex(TabIndex::Explore_shop1);
  Settle();
  ASSERT_NE(View().GetShopGrid(), nullptr);
  EXPECT_EQ(View().GetShopGrid()->GetPageCount(), 2);  // Nine goods.
  View().GetShopGrid()->JumpToPage(2);
  ui.Step();
  // Cells count from 0, so cell 8 is the ninth item, the only one on the second grid page. The
  // jump comes first to bring it on screen for the taps.
  ExploreViewShopCell* ninth = View().GetShopGrid()->GetCell(8);
  ASSERT_NE(ninth, nullptr);
  // The quantity starts at 1, so three taps make 4. The request names the item by its position in
  // the table, counted from 1, and buying sets the quantity back to 1, below which the minus
  // button does not go.
  for (int i = 0; i < 3; ++i) Tap(ninth->ui.Find("btn_add"));
  Tap(ninth->ui.Find("btn_exchange"));
  EXPECT_THAT(server.Take<CSIntegralExchangeBagReq>(),
              ElementsAre(testing::AllOf(Field(&CSIntegralExchangeBagReq::index, 9),
                                         Field(&CSIntegralExchangeBagReq::count, 4))));
  EXPECT_EQ(ninth->GetQuantity(), 1);
  Tap(ninth->ui.Find("btn_jian"));
  EXPECT_EQ(ninth->GetQuantity(), 1);

  View().ChangeToIndex(TabIndex::Explore_shop2);
  Settle();
  // Only the tenth item belongs to this page, so the grid must have dropped the nine goods of the
  // other one.
  EXPECT_EQ(View().GetShopGrid()->GetPageCount(), 1);
}

// The quantity buttons stand on their goods' card, clear of the count between them.
TEST_F(ExploreViewTest, TheQuantityButtonsStayOnTheirCard) {
  for (int id = 501; id <= 510; ++id) items.Deliver(static_cast<uint16_t>(id));
  Open(TabIndex::explore_main);
  View().ChangeToIndex(TabIndex::Explore_shop1);
  Settle();
  ASSERT_NE(View().GetShopGrid(), nullptr);
  ExploreViewShopCell* first = View().GetShopGrid()->GetCell(0);
  ASSERT_NE(first, nullptr);
  const Node& card = *first->GetView();
  for (const char* name : {"btn_jian", "btn_add"}) {
    const Node* button = first->ui.Find(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(LiesWithin(*button, card)) << name;
    // Compares the boxes as they lie on the screen, so an overlap is found whatever the parents of
    // the two nodes are.
    EXPECT_FALSE(ScreenBox(*button).intersectsRect(ScreenBox(*first->ui.Find("txt_num")))) << name;
  }
}

TEST_F(ExploreViewTest, RecentPrizesNameTheirWinnersAsPlainText) {
  // The records carry only the item number 561, so the name in the expected text has to come from
  // this configuration.
  items.Deliver(561, 1, "回春药");
  Open(TabIndex::explore_main);
  server.Push(SCXunBaoRecord{.record_list = {561}});
  server.Push(SCXunBaoSerRecord{.record_list = {{.roleName = "{link;x}", .item_id = 561}}});
  Settle();
  ASSERT_EQ(View().GetMyRecords()->GetCount(), 1);
  ASSERT_EQ(View().GetWorldRecords()->GetCount(), 1);
  EXPECT_TRUE(ShowsText("{link;x}获得了回春药"));
  // An empty record message replaces the own list and does not add to it, so the earlier prize
  // disappears.
  server.Push(SCXunBaoRecord{});
  Settle();
  EXPECT_THAT(View().GetMyRecords()->GetDataList(), IsEmpty());
}

TEST(ExplorePriceTest, TheFirstKindNamesItsItemWhenItHasOne) {
  const ItemConfigRecord stone{.item_id = 1073, .name = "强化石"};
  EXPECT_EQ(ExploreView::PriceText({.gold = 100, .num = 1, .item_id = 1073, .item_count = 2}, 1, &stone),
            "强化石x2/100元宝");
  // The same stone is passed for the second kind, whose price leaves it out and names the ingots
  // alone.
  EXPECT_EQ(ExploreView::PriceText({.gold = 900, .num = 10, .item_id = 1073, .item_count = 2}, 2, &stone),
            "900元宝");
}

TEST(ExploreShopBuyTest, TheCountStopsAtWhatTheRequestHolds) {
  TestUi ui;
  ConnectedGameServer server;
  // The count travels in 16 bits. A plain conversion would turn 70000 into 70000 - 65536 = 4464,
  // so the value is held at the largest that fits, 65535.
  ExploreCtrl::ShopBuy(2, 70000);
  EXPECT_THAT(server.Take<CSIntegralExchangeBagReq>(),
              ElementsAre(Field(&CSIntegralExchangeBagReq::count, 65535)));
}

TEST_F(ExploreViewTest, TheHuntServesItsPointsAndFrontPageToThePointsExchange) {
  // Uses the port and not the controller, as other features do. The points are 0 until the server
  // reports them, and a request made through the port reaches the same connection.
  EXPECT_EQ(ExplorePort::Get().GetTreasureJifen(), 0);
  server.Push(SCFlushXunbaoJiFen{.xunbao_jifen = 130});
  ui.Step();
  EXPECT_EQ(ExplorePort::Get().GetTreasureJifen(), 130);
  ExplorePort::Get().SendFirstPageDataReq();
  EXPECT_THAT(server.Take<CSFirstPageDataReq>(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
