/*
 * Runs the quick-buy popup against a fake shop, role and item store, from opening it with an item
 * to the purchase that the shop records. The count is changed by the plus and minus buttons or by
 * the keypad, and the balance and the price bound how far it can rise. The fixture's helpers open
 * the popup, press buttons by name and read back the count and total, so most tests compare
 * strings such as "2 for 200".
 */
#include "client/gameui/popups/QuickBuy.h"

#include <gmock/gmock.h>

#include "client/ports/TaskPort.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int POTION = 300;
constexpr int POTION_OFFER = 12;
constexpr int ELIXIR = 310;
constexpr int ELIXIR_OFFER = 13;

// Answers the popup's questions about price and money and records what it asks for. The bindings
// put this object in place as both ports for as long as it lives.
struct FakeShop : ShopPort, TaskPort {
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override {
    if (item_id == ELIXIR) return ShopItemRow{ELIXIR_OFFER, ELIXIR, {{.price = 1000}}};
    if (item_id != POTION) return std::nullopt;
    // The row holds two prices, and the totals in the tests follow the first, so the price of 1
    // must never show up in them.
    return ShopItemRow{POTION_OFFER, POTION, {{.price = price, .bind = true}, {.price = 1}}};
  }
  std::optional<int> GetMoneyObjAttrIndex(int) const override { return OBJ_ATTR::ACTOR_GOLD; }
  std::string GetMoneyTypeIcon(int) const override { return "res/xui/common/coin.png"; }
  void BuyItemFromStore(int buy_id, int count, bool) override { bought.emplace_back(buy_id, count); }
  int64_t GetNpcObjId() const override { return npc; }
  void SendNpcTalkReq(int64_t npc_obj_id, const std::string&) override { talks.push_back(npc_obj_id); }

  int price = 100;
  int64_t npc = 0;
  std::vector<std::pair<int, int>> bought;
  std::vector<int64_t> talks;
  ShopPort::Binding shop_binding{*this};
  TaskPort::Binding task_binding{*this};
};

class QuickBuyTest : public testing::Test {
 protected:
  void Open(std::optional<int> item_id) {
    ViewManager::Instance->Open(ViewName::QuickBuy);
    // Without an item id nothing is flushed, and the popup has to rely on the item it had before.
    if (item_id) view.Flush(0, QuickBuy::PARAM_KEY, {QuickBuy::ITEM_ID(*item_id)});
    ui.FinishLoading(view);
    ui.Step();
  }

  void OpenPotion(double balance) {
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = balance;
    items.Deliver(POTION, 1, "金创药");
    Open(POTION);
  }

  // Taps a button and answers the count and the total.
  std::string Press(std::string_view name) {
    // The labels are read right after the tap with no frame in between, so the popup has to update
    // them within the tap itself.
    Tap(FindByName(name));
    return view.ui.Text("lbl_num").getString() + " for " + view.ui.Text("label_cost").getString();
  }

  void TypeOnKeypad(std::string_view digits) {
    Press("img9_buy_num_bg");
    // The digit keys are looked up by name, so the keypad gets a second to come up first.
    ui.RunFor(1);
    for (const char digit : digits) Tap(FindByName(fmt::format("layout_num_{}", digit)));
  }

  TestUi ui;
  Notices notices;
  FakeRole role;
  FakeItems items;
  FakeShop shop;
  OwnedView<QuickBuy> view;
};

TEST_F(QuickBuyTest, CountsUpToWhatTheBalancePaysForAndBuys) {
  OpenPotion(250);
  EXPECT_TRUE(ShowsText("金创药"));
  EXPECT_EQ(view.ui.Image("img_cost_type").getTexturePath(), "res/xui/common/coin.png");
  // One is the lowest count, so minus has no effect here.
  EXPECT_EQ(Press("btn_minus"), "1 for 100");
  EXPECT_EQ(Press("btn_plus"), "2 for 200");
  EXPECT_THAT(notices.Shown(), IsEmpty());
  // A third potion would bring the total to 300, more than the balance of 250, so the count stays
  // at 2 and a notice follows.
  EXPECT_EQ(Press("btn_plus"), "2 for 200");
  ui.RunFor(0.5);
  EXPECT_THAT(notices.Shown(), ElementsAre("不可再增加"));

  Press("btn_OK");
  EXPECT_FALSE(view.IsOpen());
  EXPECT_THAT(shop.talks, IsEmpty());

  // The item is kept and the count is not; an open NPC dialog is asked for anew.
  shop.npc = 77;
  Open({});
  Press("btn_OK");
  // The shop gets the offer number 12, not the item number 300. The second purchase has a count of
  // 1 because reopening reset it.
  EXPECT_THAT(shop.bought, ElementsAre(Pair(POTION_OFFER, 2), Pair(POTION_OFFER, 1)));
  EXPECT_THAT(shop.talks, ElementsAre(77));
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(QuickBuyTest, TheKeypadGoesOnFromTheCountWithinTheLargestCount) {
  struct Case {
    double balance;
    int price;
    std::string digits;
    std::string shown;
  };
  // Typed digits follow the count of 1 already there: 5 makes 15, and 55 makes 155, which is cut
  // to 5000 / 100 = 50. A balance too small for one still shows 1, and a price of 0 leaves the
  // largest int as the only bound.
  for (const Case& each : {Case{5000, 100, "5", "15 for 1500"}, Case{5000, 100, "55", "50 for 5000"},
                           Case{50, 100, "5", "1 for 100"}, Case{0, 0, "99999999999", "2147483647 for 0"}}) {
    shop.price = each.price;
    OpenPotion(each.balance);
    TypeOnKeypad(each.digits);
    EXPECT_EQ(Press("btn_num_ok"), each.shown);
    Press("btn_cancel");
  }
  EXPECT_THAT(shop.bought, IsEmpty());
}

TEST_F(QuickBuyTest, ACountAboveAShrunkenBalanceCanStillBeLowered) {
  OpenPotion(500);
  for (int step = 0; step < 3; ++step) Press("btn_plus");
  EXPECT_EQ(Press("btn_plus"), "5 for 500");
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 200;
  // The balance now pays for 2, yet minus goes down one step from 5 to 4 and does not jump to 2.
  // Plus is refused from there.
  EXPECT_EQ(Press("btn_minus"), "4 for 400");
  EXPECT_EQ(Press("btn_plus"), "4 for 400");
  ui.RunFor(0.5);
  EXPECT_THAT(notices.Shown(), ElementsAre("不可再增加"));
}

TEST_F(QuickBuyTest, AnotherItemStartsFromOneWhileThePopupIsOpen) {
  OpenPotion(5000);
  Press("btn_plus");
  EXPECT_EQ(Press("btn_plus"), "3 for 300");
  items.Deliver(ELIXIR, 1, "仙丹");
  Open(ELIXIR);
  EXPECT_TRUE(ShowsText("仙丹"));
  // Had the count of 3 carried over to the new item, minus would have left 2.
  EXPECT_EQ(Press("btn_minus"), "1 for 1000");
  Press("btn_OK");
  EXPECT_THAT(shop.bought, ElementsAre(Pair(ELIXIR_OFFER, 1)));
}

TEST_F(QuickBuyTest, FillsInWhenTheItemsConfigurationArrives) {
  Open(POTION);
  // News of some other item must not fill in the name.
  items.Deliver(POTION + 1, 1, "别的");
  ui.Step();
  EXPECT_EQ(view.ui.Text("lbl_item_name").getString(), "");
  items.Deliver(POTION, 1, "金创药");
  ui.Step();
  EXPECT_TRUE(ShowsText("金创药"));
}

TEST_F(QuickBuyTest, BuysNothingWithoutAnItemThatTheMallSells) {
  OpenPotion(500);
  // The shop has no row for item 301, so OK buys nothing and leaves the popup open, even though a
  // potion was shown before.
  Open(POTION + 1);
  Press("btn_OK");
  EXPECT_TRUE(view.IsOpen());

  Open(POTION);
  view.Close();
  // Past the release delay the closed popup has forgotten its item, so opening it without one logs
  // an error. Reopened sooner, it would still offer the potion.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  Open({});
  EXPECT_TRUE(ui.log.Contains("You need an item_id !!"));
  Press("btn_OK");
  EXPECT_THAT(shop.bought, IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
