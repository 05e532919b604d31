/*
 * Drives the consignment window through taps and typed text, with a fake server supplying the
 * lists and recording the requests. Market tests push a list, let the window settle and read the
 * rows; selling tests put a bag item into the slot, type a price and press the sell button. Two
 * clocks matter: ui.RunFor advances timers of the interface, while listings end by the fixture's
 * own now, which tests move by hand. Take hands over the requests gathered so far, so a later Take
 * sees just what came after.
 */
#include "client/game/consign/ConsignView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/common/TabIndex.h"
#include "client/game/consign/ConsignCtrl.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double NOW = 2'000'000;

TEST(ConsignPriceEntryTest, TheReturnKeyKeepsAtMostNineDigits) {
  struct Case {
    std::string typed, text;
    bool cut;
  };
  // Characters other than digits are dropped, and nothing or zeros alone become a single 0.
  // Leading zeros before another digit are kept. The tenth digit is cut and reported through the
  // flag; nine digits, at most 999999999, fit into 32 bits.
  const std::vector<Case> cases = {
      {"98a7", "987", false},
      {"", "0", false},
      {"000", "0", false},
      {"0005", "0005", false},
      {"1234567890", "123456789", true},
  };
  for (const Case& c : cases) {
    const ConsignView::PriceEntry entry = ConsignView::ReadPriceEntry(c.typed);
    EXPECT_EQ(entry.text, c.text) << c.typed;
    EXPECT_EQ(entry.cut, c.cut) << c.typed;
  }
}

// Puts the window beside a real bag controller, because the item to sell comes from the bag. The
// members that the consignment controller relies on are declared before it and so outlive it.
class ConsignViewTest : public testing::Test {
 protected:
  ConsignViewTest() {
    role.name = "me";
    role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 30;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10;
  }

  ConsignView& View() { return *consign.GetView(); }
  void Settle() { ui.RunFor(0.6); }
  void Open(int page) {
    ViewManager::Instance->Open(ViewName::Consign, page);
    Settle();
  }
  void TapNode(std::string_view node) {
    Tap(View().ui.Find(node));
    ui.Step();
  }

  // The handle is the series plus 100, so a test that finds 101 in a request or tip knows it came
  // from series 1.
  static MarketListing Listing(uint64_t series, uint16_t item_id, uint32_t left, std::string seller) {
    MarketListing row;
    row.item_data = Item(series, item_id);
    row.remain_time = left;
    row.item_price = 88;
    row.item_handle = static_cast<uint32_t>(series) + 100;
    row.seller_name = std::move(seller);
    return row;
  }
  // Series count from 1 and handles are the series plus 200, which keeps own listings apart from
  // market ones. The values are seconds left, and 0 makes a listing that has already ended.
  void OwnListings(std::vector<uint32_t> lefts) {
    SCGetMyConsignItems own;
    for (uint64_t series = 1; const uint32_t left : lefts) {
      own.item_list.push_back(ConsignListing{.item_data = Item(series, 561),
                                             .remain_time = left,
                                             .item_handle = static_cast<uint32_t>(series) + 200});
      ++series;
    }
    server.Push(own);
    ui.Step();
  }
  // Puts the bag's first item into the sell slot as its detail window's input button does.
  void PutIntoSlot() {
    // The bag has to hold the item before it is offered for sale. Its series 7 is the Identity the
    // sell request must carry later.
    server.Push(SCRoleBagItemList{.item_list = {Item(7, 561, 5)}});
    ui.Step();
    ItemOperationPort::Get().InputSellItem(Item(7, 561, 5));
  }

  TestUi ui;
  ConnectedGameServer server;
  Notices notices;
  FakeRole role;
  BagCtrl bag;
  FakeItems items;
  // Has to be declared before consign, whose data reads it through the lambda. Running the
  // interface does not change it, so a test that needs time to pass for a listing adds the seconds
  // here.
  double now = NOW;
  // No table is passed, so the choices come from the packaged one, unlike in the tests of
  // ConsignData.
  ConsignCtrl consign{std::make_unique<ConsignData>(std::nullopt, [this] { return now; })};
};

TEST_F(ConsignViewTest, TheMarketPageAsksForTheListAndItsRowsBuyThroughTheDetailWindow) {
  items.Deliver(561, 1, "回春药");
  Open(TabIndex::consign_buy_item);
  EXPECT_THAT(server.Take<CSSearchConsignItemsReq>(), SizeIs(1));
  server.Push(SCSearchConsignItems{.item_list = {Listing(1, 561, 3600, "bob"), Listing(2, 561, 10, "cat")}});
  Settle();
  ASSERT_NE(View().GetMarketList(), nullptr);
  ASSERT_EQ(View().GetMarketList()->GetCount(), 1);  // The second ends within 30 seconds.
  EXPECT_EQ(View().ui.Text("txt_type").getString(), "全部");
  // 3600 seconds are shown as 0 days, 1 hour and 0 minutes.
  EXPECT_TRUE(ShowsText("0天1时0分"));

  // The tap goes to the item cell inside the row, which opens the detail window; the tip then has
  // to carry what a purchase needs, the handle and the seller.
  Tap(View().GetMarketList()->GetItemAt(1)->GetCell()->GetView());
  ui.Step();
  ASSERT_THAT(items.tips, SizeIs(1));
  EXPECT_EQ(items.tips[0].from, ItemTipFrom::FROM_CONSIGN_ON_BUY);
  const ItemTipParam* param = items.tips[0].param.As<ItemTipParam>();
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->item_handle, 101u);
  EXPECT_EQ(param->seller_name, "bob");
}

TEST_F(ConsignViewTest, ATappedMarketRowIsFramedOverItsBackground) {
  items.Deliver(561, 1, "回春药");
  Open(TabIndex::consign_buy_item);
  server.Push(
      SCSearchConsignItems{.item_list = {Listing(1, 561, 3600, "bob"), Listing(2, 561, 3600, "cat")}});
  Settle();
  ASSERT_EQ(View().GetMarketList()->GetCount(), 2);
  // Whether the row draws the frame's nine pieces over exactly its background's box.
  const auto framed = [&](int index) {
    BuyItemRender& row = *View().GetMarketList()->GetItemAt(index);
    const Rect background = ScreenBox(*row.ui.Find("img9_buy_render_bg"));
    std::optional<Rect> frame;
    for (const RecordingCanvas::Record& record : CaptureOf(*row.GetView())) {
      if (PictureName(record).find("img9_120") == std::string::npos) continue;
      const Rect piece = record.bounds;
      if (!frame) frame = piece;
      // The new left and bottom edges are worked out before frame is overwritten; the right and
      // top edges below are still read from the old box.
      const double left = std::min(frame->x, piece.x), bottom = std::min(frame->y, piece.y);
      frame = Rect(left, bottom, std::max(frame->maxX(), piece.maxX()) - left,
                   std::max(frame->maxY(), piece.maxY()) - bottom);
    }
    return frame && drawn::Same(*frame, background);
  };
  // Checked before the tap as well, so that a frame drawn on every row could not pass for a
  // selection.
  EXPECT_FALSE(framed(1));
  Tap(View().GetMarketList()->GetItemAt(2)->GetView());
  ui.Step();
  EXPECT_TRUE(framed(2));
  EXPECT_FALSE(framed(1));
}

// Both pages have their tab beside the window; a tap on one shows its page.
TEST_F(ConsignViewTest, ATabStripLeadsToTheMyItemsPageAndBack) {
  Open(TabIndex::consign_buy_item);
  ASSERT_NE(View().tabbar.Get(), nullptr);
  // The window already stands on the market page, so the other tab comes first; otherwise the
  // first tap would prove nothing.
  for (const int page : {TabIndex::consign_my_item, TabIndex::consign_buy_item}) {
    const Node* tab = View().tabbar.Get()->GetToggleTarget(page).node;
    ASSERT_NE(tab, nullptr) << page;
    ASSERT_TRUE(IsReachable(*tab)) << page;
    Tap(*tab);
    Settle();
    EXPECT_EQ(View().GetShowIndex(), page);
  }
}

TEST_F(ConsignViewTest, AChoiceChangesTheLabelAtOnceAndTheListAtTheSearch) {
  // One item of type 103 and one of type 1, so that choosing weapons leaves exactly one of the two
  // rows.
  items.Deliver(561).type = 103;
  items.Deliver(1001).type = 1;
  Open(TabIndex::consign_buy_item);
  server.Push(
      SCSearchConsignItems{.item_list = {Listing(1, 561, 3600, "bob"), Listing(2, 1001, 3600, "bob")}});
  Settle();
  View().OpenChoice("type");
  Settle();
  EXPECT_TRUE(View().ui.Layout("layout_choice_list").isVisible());
  ASSERT_EQ(View().GetChoiceList()->GetCount(), 14);  // The packaged table's categories.
  Tap(View().GetChoiceList()->GetItemAt(2)->GetView());
  ui.Step();
  EXPECT_EQ(View().ui.Text("txt_type").getString(), "武器");
  EXPECT_FALSE(View().ui.Layout("layout_choice_list").isVisible());
  // The label has changed, but both rows remain until the search button is pressed.
  EXPECT_EQ(View().GetMarketList()->GetCount(), 2);
  // Discards the request made on opening. The empty Take after the search then shows that the
  // filter works on the rows already held, without asking the server again.
  server.Take<CSSearchConsignItemsReq>();
  TapNode("btn_research");
  EXPECT_EQ(View().GetMarketList()->GetCount(), 1);
  EXPECT_THAT(server.Take<CSSearchConsignItemsReq>(), IsEmpty());

  View().OpenChoice("level");
  ui.Step();
  // A tap outside closes the list and must leave the choice as it was, at the first entry.
  Tap(Vec2{4, 4});  // Beside the list.
  ui.Step();
  EXPECT_FALSE(View().ui.Layout("layout_choice_list").isVisible());
  EXPECT_EQ(consign.Data().GetNowChoiceIndex("level"), 1);

  View().OpenChoice("profession");
  EXPECT_DOUBLE_EQ(View().ui.Image("img9_choice_list_bg").getContentSize().height,
                   ConsignView::PROFESSION_POPUP_HEIGHT);
}

TEST_F(ConsignViewTest, TheListRefreshesEveryTwentySecondsAndARebuildResetsTheFilters) {
  items.Deliver(561);
  Open(TabIndex::consign_buy_item);
  server.Push(SCSearchConsignItems{.item_list = {Listing(1, 561, 100, "bob")}});
  Settle();
  ASSERT_EQ(View().GetMarketList()->GetDataList().size(), 1u);
  // The row was pushed with 100 seconds, so moving the clock by 75 leaves 25, under the limit of
  // 30. The list itself does not notice until its refresh timer runs.
  now += 75;  // 25 seconds are left: the next refresh drops the row.
  ui.RunFor(ConsignView::REFRESH_INTERVAL);
  EXPECT_THAT(View().GetMarketList()->GetDataList(), IsEmpty());

  // Closing alone keeps the nodes for RELEASE_DELAY; waiting a second longer makes the next Open a
  // rebuild, and that is what puts the filter back from 3 to 1.
  consign.Data().SetNowChoiceData("type", 3);
  View().Close();
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  Open(TabIndex::consign_buy_item);
  EXPECT_EQ(consign.Data().GetNowChoiceIndex("type"), 1);
  EXPECT_EQ(View().ui.Text("txt_type").getString(), "全部");
}

// The refusals are met in the order in which the button checks them: an empty slot, own listings
// not yet received, ten listings already, a price of 0. A valid price is typed before the second
// and third, so the price cannot be what stops those.
TEST_F(ConsignViewTest, TheSellButtonRefusesWhatItCannotSellAndAsksForMissingListings) {
  Open(TabIndex::consign_my_item);
  EXPECT_THAT(server.Take<CSGetMyConsignItemsReq>(), SizeIs(1));
  TapNode("btn_shelves_item");
  EXPECT_TRUE(ShowsText("请先放入要寄售的物品"));

  // Before the own listings arrive the limit cannot be told: they are asked for again.
  PutIntoSlot();
  TypeInto(View().ui.Edit("edit_yuanbao"), "0005");
  TapNode("btn_shelves_item");
  EXPECT_THAT(server.Take<CSGetMyConsignItemsReq>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSConsignItemReq>(), IsEmpty());

  OwnListings(std::vector<uint32_t>(10, 0));  // Ended ones count too.
  TapNode("btn_shelves_item");
  EXPECT_TRUE(ShowsText("最多同时寄售10件物品"));
  // A single listing is well under the limit, so the price is now the one thing left to refuse.
  OwnListings({600});
  TypeInto(View().ui.Edit("edit_yuanbao"), "000");
  TapNode("btn_shelves_item");
  EXPECT_TRUE(ShowsText("价格必须大于0"));
  EXPECT_THAT(server.Take<CSConsignItemReq>(), IsEmpty());

  // Leading zeros are harmless: 0005 is sent as the decimal price 5.
  TypeInto(View().ui.Edit("edit_yuanbao"), "0005");
  TapNode("btn_shelves_item");
  EXPECT_THAT(server.Take<CSConsignItemReq>(),
              ElementsAre(testing::AllOf(Field(&CSConsignItemReq::item_guid, Identity{7}),
                                         Field(&CSConsignItemReq::item_price, 5u))));
  // A successful answer empties the slot, sets the price back to 0 and asks for the own listings
  // again, since the list held is now out of date.
  server.Push(SCConsignItem{.result = 1});
  ui.Step();
  EXPECT_FALSE(View().GetSellItem().has_value());
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "0");
  EXPECT_THAT(server.Take<CSGetMyConsignItemsReq>(), SizeIs(1));
}

// The price box shows the digits typed, as the label under it does: it is no password box.
TEST_F(ConsignViewTest, ThePriceBoxShowsItsDigits) {
  Open(TabIndex::consign_my_item);
  PutIntoSlot();
  TypeInto(View().ui.Edit("edit_yuanbao"), "1234");
  ui.Step();
  const auto records = RecordingCanvas::Capture();
  // Counts text records whose content matches exactly, so a longer text that contains the digits
  // is not counted.
  const auto drawn = [&records](std::string_view text) {
    return std::ranges::count_if(records, [text](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
    });
  };
  EXPECT_EQ(drawn("1234"), 2);  // The box and the label.
  EXPECT_EQ(drawn("****"), 0);
}

TEST_F(ConsignViewTest, AnEndedListingIsTakenBackWithTheOtherOperation) {
  items.Deliver(561);
  Open(TabIndex::consign_my_item);
  // The end times become NOW + 600 and NOW + 100. After the 300 seconds added below, the first
  // still runs and the second has ended, yet both stay in the list.
  OwnListings({600, 100});
  server.Take<CSGetMyConsignItemsReq>();
  now += 300;  // The second has ended.
  TapNode("btn_myself_consign");
  // The clock was moved by hand, so the page is flushed to make its rows judge the end times
  // again.
  View().Flush(TabIndex::consign_my_item);
  Settle();
  ASSERT_NE(View().GetOwnList(), nullptr);
  ASSERT_EQ(View().GetOwnList()->GetCount(), 2);
  EXPECT_TRUE(ShowsText("已过期"));
  // Both rows have the same button, but what it sends depends on the state: operation 0 for the
  // running listing 201, and 1 for the ended listing 202.
  for (int index : {1, 2}) Tap(View().GetOwnList()->GetItemAt(index)->ui.Find("btn_remove"));
  ui.Step();
  EXPECT_THAT(server.Take<CSCancelConsignItemReq>(),
              ElementsAre(testing::AllOf(Field(&CSCancelConsignItemReq::item_handle, 201u),
                                         Field(&CSCancelConsignItemReq::operation, 0)),
                          testing::AllOf(Field(&CSCancelConsignItemReq::item_handle, 202u),
                                         Field(&CSCancelConsignItemReq::operation, 1))));
  // As after a sale, success is followed by a new request for the own listings.
  server.Push(SCCancelConsignItem{.result = 1});
  ui.Step();
  EXPECT_THAT(server.Take<CSGetMyConsignItemsReq>(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
