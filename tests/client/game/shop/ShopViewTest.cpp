/*
 * Drives the mall window through a real ShopCtrl: taps go in by widget name, server messages are
 * pushed over a fake connection, and the results are read from labels, drawn pictures, floating
 * texts and captured requests. The role, the items and the shop's rows are all supplied by the
 * fixture. Nothing moves on by itself, so the helpers finish the loading and run the UI clock
 * before a test looks at the screen. The shop sits in an optional, which lets a test rebuild it
 * with other rows.
 */
#include "client/game/shop/ShopView.h"

#include <gmock/gmock.h>

#include <algorithm>

#include <fmt/format.h>

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/shop/ShopCtrl.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/Pictures.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int POTION = 500;
constexpr int LIMITED_ROW = 21;

// Page 1 sells one potion at 100 ingots and one limited row of two purchases at 0; page 2 has ten rows and
// page 3 nine.
ShopData::ShopClasses Classes(int price = 100) {
  std::string equip, stuff;
  // Page 2 gets rows 101 to 110 with items 601 to 610, and page 3 rows 201 to 209, all of item
  // 700. Ten rows spill onto a second grid page of nine cells, while nine just fill one.
  for (int row = 1; row <= 10; ++row) {
    equip += fmt::format(R"({}{{"id": {}, "item": {}, "price": [{{"type": 3, "price": 5}}]}})",
                         row > 1 ? "," : "", 100 + row, 600 + row);
    if (row <= 9) stuff += fmt::format(R"({}{{"id": {}, "item": 700}})", row > 1 ? "," : "", 200 + row);
  }
  ShopData::ShopClasses classes;
  // This text passes through fmt::format, so each literal brace is doubled. The two pages below
  // are joined as plain strings and need single braces.
  classes[1] = ShopData::ReadClass(*Json::Parse(fmt::format(
                                       R"([{{"items": [{{"id": 11, "item": {}, "buyOnceCount": 5,
                                          "price": [{{"type": 3, "price": {}}}]}},
                                          {{"id": {}, "item": {}, "singleBuyLimit": 2, "dayLimit": 1,
                                          "price": [{{"type": 2, "price": 0}}]}}]}}])",
                                       POTION, price, LIMITED_ROW, POTION)),
                                   "common");
  classes[2] = ShopData::ReadClass(*Json::Parse("[{\"items\": [" + equip + "]}]"), "equip");
  classes[3] = ShopData::ReadClass(*Json::Parse("[{\"items\": [" + stuff + "]}]"), "stuff");
  return classes;
}

// Counts the configuration lookups of each item.
struct CountingItems : FakeItems {
  const ItemConfigRecord* GetItemConfig(int id) override {
    // Counted before the fake answers, so a lookup of an item that has not been delivered counts
    // too.
    ++asked[id];
    return FakeItems::GetItemConfig(id);
  }
  std::map<int, int> asked;
};

class ShopViewTest : public testing::Test {
 protected:
  // Only the potion is delivered here. Every other item stays unknown until a test delivers it,
  // which leaves its cell waiting.
  ShopViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = 250;
    items.Deliver(POTION, 1, "金创药");
  }

  ShopView& View() { return shop->View(); }

  // Finishes the loading and then runs a tenth of a second, so that a test reads the window only
  // after it has had frames to fill itself.
  void OpenMall(int page = 1) {
    ViewManager::Instance->Open(ViewName::Shop, page);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }

  // Dereferences the pointer unchecked. It can be null until a cell has been tapped, so call
  // TapCell first.
  BuyChooseTips& Picker() { return *View().GetChooseTips(); }

  // Opens the picker on a cell of page 1.
  void TapCell(int index) {
    // Pages count from 1 and cells from 0. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    const auto* grid = View().GetGrid(1);
    ASSERT_NE(grid, nullptr);
    Tap(grid->GetCell(index)->GetView());
    ui.FinishLoading(Picker());
    ASSERT_TRUE(Picker().IsOpen());
  }

  // Taps the named widget and returns the picker's count and cost, such as "2 for 200". The labels
  // are read even when the tap has closed the picker.
  std::string Press(std::string_view name) {
    Tap(FindByName(name));
    return Picker().ui.Text("lbl_buy_num").getString() + " for " + Picker().ui.Text("lbl_cost").getString();
  }

  // Opens the keypad, gives it a second to appear and taps one key per digit, so "150" taps
  // layout_num_1, layout_num_5 and layout_num_0. The result is what the picker shows after the
  // keypad's OK.
  std::string TypeOnKeypad(std::string_view digits) {
    Press("img9_open_edit");
    ui.RunFor(1);
    for (const char digit : digits) Tap(FindByName(fmt::format("layout_num_{}", digit)));
    return Press("btn_num_ok");
  }

  // Gives new texts half a second to appear. Texts from earlier steps that are still up are
  // returned too, so a later check in the same test lists them again.
  std::vector<std::string> Floating() {
    ui.RunFor(0.5);
    return notices.Shown();
  }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  CountingItems items;
  // Declared last, so it is built after the UI, the connection, the role and the items, and
  // destroyed before them.
  std::optional<ShopCtrl> shop{std::in_place, Classes()};
};

TEST_F(ShopViewTest, EachPageHasAGridPageAndADotForEveryNineRows) {
  OpenMall(2);
  ASSERT_NE(View().GetGrid(2), nullptr);
  EXPECT_EQ(View().GetGrid(2)->GetPageCount(), 2);
  EXPECT_EQ(View().GetDotCount(2), 2);
  View().ChangeToIndex(3);
  ui.RunFor(0.1);
  EXPECT_EQ(View().GetGrid(3)->GetPageCount(), 1);
  EXPECT_EQ(View().GetDotCount(3), 1);
  // Changing the page hides the old grid but does not destroy it, which is why it can still be
  // asked for here.
  EXPECT_FALSE(View().GetGrid(2)->GetView()->isVisible());
}

// The page marks under a grid of two pages stand apart: neither lies over the other.
TEST_F(ShopViewTest, ThePageMarksStandApart) {
  OpenMall(2);
  std::vector<Rect> marks;
  // The marks are picked out of the recorded drawing by picture name, so their bounds are where
  // they were really drawn, not where the layout says they are.
  for (const RecordingCanvas::Record& record : CaptureOf(*View().GetRootNode())) {
    const std::string picture = PictureName(record);
    if (record.kind == RecordingCanvas::Kind::IMAGE &&
        (picture.ends_with("/023.png") || picture.ends_with("/024.png")))
      marks.push_back(record.bounds);
  }
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_FALSE(drawn::Overlap(marks[0], marks[1]))
      << marks[0].x << "+" << marks[0].width << " and " << marks[1].x;
}

TEST_F(ShopViewTest, OnlyTheFirstOpeningAsksForTheItemsOfEveryPage) {
  OpenMall();
  EXPECT_EQ(items.asked[700], 9);  // The nine rows of page 3, which is not shown.
  View().Close();
  ui.RunFor(10);
  ASSERT_FALSE(View().IsLoaded());  // Released.
  OpenMall();
  // The window was released and built anew, yet the count stays at 9: the note that the items were
  // already asked for outlives the window.
  EXPECT_EQ(items.asked[700], 9);
}

TEST_F(ShopViewTest, ACellShowsItsRowAndALimitedRowCountsDown) {
  OpenMall();
  const auto* grid = View().GetGrid(1);
  EXPECT_EQ(grid->GetCell(0)->ui.Text("lbl_item_cost").getString(), "100");
  EXPECT_EQ(grid->GetCell(0)->ui.Text("lbl_item_name").getString(), "金创药");
  EXPECT_FALSE(grid->GetCell(0)->ui.Rich("rich_left_count").isVisible());
  EXPECT_TRUE(grid->GetCell(1)->ui.Image("img_bg").isVisible());
  EXPECT_TRUE(ShowsText("剩余可购买2次"));
  // Two bought of a singleBuyLimit of 2 leave none, so the text turns from two purchases left to
  // sold out while the window stays open.
  server.Push(SCShopBuyOneData{.shopId = LIMITED_ROW, .buyCount = 2});
  ui.RunFor(0.1);
  EXPECT_TRUE(ShowsText("已售罄"));
}

// A row's price says whether its goods come bound, as 1/0 or as true/false alike, and its cell draws the
// lock of bound goods as the server gives them.
TEST_F(ShopViewTest, ACellDrawsTheLockOfBoundGoodsAsItsRowsPriceSays) {
  ShopData::ShopClasses classes;
  classes[1] = ShopData::ReadClass(*Json::Parse(fmt::format(R"([{{"items": [
      {{"id": 1, "item": {0}, "price": [{{"type": 0, "price": 10, "bind": 1}}]}},
      {{"id": 2, "item": {0}, "price": [{{"type": 0, "price": 10, "bind": true}}]}},
      {{"id": 3, "item": {0}, "price": [{{"type": 0, "price": 10, "bind": 0}}]}},
      {{"id": 4, "item": {0}, "price": [{{"type": 0, "price": 10, "bind": false}}]}}]}}])",
                                                            POTION)),
                                   "common");
  shop.reset();
  // Replaces the shop that the fixture built. The old one has already ended, so two shops never
  // exist side by side.
  shop.emplace(classes);
  OpenMall();
  const bool bound[] = {true, true, false, false};
  for (int cell = 0; cell < 4; ++cell) {
    const BaseCell* item = View().GetGrid(1)->GetCell(cell)->GetItemCell();
    ASSERT_NE(item, nullptr);
    // The four rows sell the same item and differ only in bind, so the lock can come from nothing
    // else. Counting also catches a lock drawn twice.
    EXPECT_EQ(std::ranges::count(VisiblePictures(*item->GetView()), "lock_1"), bound[cell] ? 1 : 0) << cell;
  }
}

TEST_F(ShopViewTest, ACellWaitsForItsItemAndItsItemOpensTheDetailTip) {
  OpenMall(2);
  // Item 601 has not been delivered yet, so the cell has no name to show. The delivery below fills
  // the cell without the window being opened again.
  EXPECT_FALSE(ShowsText("铁剑"));
  items.Deliver(601, 1, "铁剑");
  ui.RunFor(0.1);
  EXPECT_TRUE(ShowsText("铁剑"));
  ShopItemRender* cell = View().GetGrid(2)->GetCell(0);
  Tap(cell->GetItemCell()->GetView());
  ASSERT_EQ(items.tips.size(), 1u);
  EXPECT_EQ(items.tips[0].item.item_id, 601);
  // The tap lands on the item picture inside the cell and must not open the picker as well. The
  // picker may never have been made, so null passes.
  EXPECT_TRUE(View().GetChooseTips() == nullptr || !View().GetChooseTips()->IsOpen());
}

TEST_F(ShopViewTest, PlusStopsAtThePurchasesLeftAndAtTheBalance) {
  OpenMall();
  TapCell(0);
  EXPECT_EQ(Picker().ui.Text("lbl_itemName").getString(), "金创药");
  EXPECT_EQ(Press("btn_jian"), "1 for 100");
  EXPECT_EQ(Press("btn_add"), "2 for 200");
  // The balance of 250 pays for two at 100 each; a third would need 300, so the count stays and a
  // text tells why.
  EXPECT_EQ(Press("btn_add"), "2 for 200");
  EXPECT_THAT(Floating(), ElementsAre("货币不足，无法增加"));
  Press("btn_sure");
  EXPECT_FALSE(Picker().IsOpen());
  const auto sent = server.Take<CSBuyItemFromStore>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].buy_id, 11);
  EXPECT_EQ(sent[0].buy_count, 2);
  EXPECT_EQ(sent[0].auto_use, 0);

  // A row used up opens at 1 and refuses plus, though the server still judges an OK.
  server.Push(SCShopBuyOneData{.shopId = LIMITED_ROW, .buyCount = 2});
  ui.RunFor(0.1);
  TapCell(1);
  EXPECT_EQ(Press("btn_add"), "1 for 0");
  // The first text is still up from before. The new one names the purchase limit although this
  // row's balance is empty too, as the next test shows, so the limit is judged before the balance.
  EXPECT_THAT(Floating(), ElementsAre("货币不足，无法增加", "已达购买上限"));
  Press("btn_sure");
  EXPECT_EQ(server.Take<CSBuyItemFromStore>().size(), 1u);
}

TEST_F(ShopViewTest, PlusRefusesAFreeRowAtABalanceOfZero) {
  OpenMall();
  TapCell(1);
  // Two purchases are left and the cost is 0, so only the empty balance can refuse here: a balance
  // of zero pays for nothing, not even a free row.
  EXPECT_EQ(Press("btn_add"), "1 for 0");
  EXPECT_THAT(Floating(), ElementsAre("货币不足，无法增加"));
}

TEST_F(ShopViewTest, TheKeypadTakesWhatTheBalancePaysForAndNeverDividesByAFreePrice) {
  struct Case {
    int price;
    double balance;
    std::string digits;
    std::string shown;
    std::vector<std::string> floating;
  };
  // 250 pays for two at 100, so a typed 2 passes while a typed 5 falls to 2, and the text names
  // the 5 that was asked for. A price of 0 or less must not reach the division: with an empty
  // balance the count becomes 0.
  const std::vector<Case> cases{
      {100, 250, "2", "2 for 200", {}},
      {100, 250, "5", "2 for 200", {"货币不够购买5个"}},
      // A purchase is of one at least: 0 is taken as 1, told only when even that is beyond the balance.
      {100, 250, "0", "1 for 100", {}},
      {100, 0, "0", "0 for 0", {"货币不够购买1个"}},
      {100, 0, "3", "0 for 0", {"货币不够购买3个"}},
      // The balance, not the purchases left, bounds the keypad.
      {1, 9999, "150", "150 for 150", {}},
      {0, 0, "4", "0 for 0", {"货币不够购买4个"}},
      {-5, 0, "4", "0 for 0", {"货币不够购买4个"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.digits + " at " + std::to_string(each.price));
    // Each case gets its own shop, because the price is part of the rows handed to the
    // constructor.
    shop.reset();
    shop.emplace(Classes(each.price));
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = each.balance;
    OpenMall();
    TapCell(0);
    EXPECT_EQ(TypeOnKeypad(each.digits), each.shown);
    EXPECT_EQ(Floating(), each.floating);
    ui.RunFor(10);  // The floating texts go.
  }
}

TEST_F(ShopViewTest, ACountTheBalanceCannotPayForIsRefusedOnOk) {
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 0;
  OpenMall();
  TapCell(0);
  EXPECT_EQ(TypeOnKeypad("0"), "0 for 0");
  // Minus normally stops at 1, but it must not lift a count of 0 back up to 1.
  EXPECT_EQ(Press("btn_jian"), "0 for 0");
  // The balance is judged on the client: the picker stays open and nothing is sent. A used-up
  // limit, by contrast, is left for the server to judge.
  Press("btn_sure");
  EXPECT_TRUE(Picker().IsOpen());
  EXPECT_THAT(Floating(), ElementsAre("货币不够购买1个", "货币不足,无法购买该商品"));
  EXPECT_THAT(server.Take<CSBuyItemFromStore>(), IsEmpty());
}

TEST_F(ShopViewTest, TheMoneyLabelsFollowTheIngots) {
  role.attrs[OBJ_ATTR::ACTOR_BIND_GOLD] = 1234567;
  OpenMall();
  EXPECT_EQ(View().ui.Text("lbl_bind_yuanbao_num").getString(), "1,234,567");
  EXPECT_EQ(View().ui.Text("lbl_yuanbao_num").getString(), "250");
  // The window is already open, so the change goes through SetAttr instead of straight into the
  // attribute map as above.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 4000);
  ui.RunFor(0.1);
  EXPECT_EQ(View().ui.Text("lbl_yuanbao_num").getString(), "4,000");
}

TEST_F(ShopViewTest, TheWithdrawWindowDrawsTheWholeCountAndEndsTheReminder) {
  shop->Data().SetFirstLogin(true);
  // The flag has to be set before this, since the reminder shows a count only on the first login.
  // Four billion is past the signed range, so it also exercises the clamp.
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 4'000'000'000u});
  EXPECT_GT(RemindManager::Instance->GetRemind(RemindName::GetRmbYb), 0);
  OpenMall();
  // Throws away the inquiries sent so far, so that the count below covers only the one caused by
  // the tap.
  server.Take<CSInquireCanExtractIngot>();
  const auto effect = [this] {
    const NodePtr shown = View().ui.Button("btn_chong_yuanbao").getChildByName("button_effect");
    // The effect node may not exist on the button, so a missing child counts as not lit.
    return shown && shown->isVisible();
  };
  EXPECT_TRUE(effect());
  Tap(FindByName("btn_chong_yuanbao"));
  EXPECT_FALSE(effect());
  GetGoldView& window = *View().GetGoldWindow();
  ui.FinishLoading(window);
  // The tap ends the reminder although the ingots are still there, as the label below shows.
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::GetRmbYb), 0);
  EXPECT_EQ(server.Take<CSInquireCanExtractIngot>().size(), 1u);
  // The count is clamped into what the request carries.
  EXPECT_EQ(window.ui.Text("lbl_get").getString(), "2147483647");
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 300});
  ui.RunFor(0.1);
  EXPECT_EQ(window.ui.Text("lbl_get").getString(), "300");
  Tap(FindByName("btn_sure"));
  const auto sent = server.Take<CSWithdrawIngotReq>();
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the whole amount shown, and sending it does not close the window.
  EXPECT_EQ(sent[0].withdraw_num, 300);
  EXPECT_TRUE(window.IsOpen());
}

// Ingots paid while the mall stands open light the withdraw button at once, on the day's first login only.
TEST_F(ShopViewTest, IngotsToldWhileTheMallIsOpenLightTheWithdrawButton) {
  OpenMall();
  const auto glows = [this] {
    const NodePtr shown = View().ui.Button("btn_chong_yuanbao").getChildByName("button_effect");
    return shown && shown->isVisible();
  };
  EXPECT_FALSE(glows());
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 600});
  ui.RunFor(0.1);
  EXPECT_FALSE(glows());  // Not the day's first login.
  shop->Data().SetFirstLogin(true);
  // The same 600 arrives once more, so it is the flag and not a changed count that lights the
  // button.
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 600});
  ui.RunFor(0.1);
  EXPECT_TRUE(glows());
  server.Push(SCIssuePCanWithdrawIngotNum{.can_withdraw_num = 0});
  ui.RunFor(0.1);
  EXPECT_FALSE(glows());
}

}  // namespace
}  // namespace ostrel::test
