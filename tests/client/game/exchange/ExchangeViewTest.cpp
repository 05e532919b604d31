/*
 * Checks the trade window from both sides: what typing and tapping send to the server, and what
 * pushed messages change in the grids, buttons and money fields. The parsing of the money box is
 * tested on its own through a table, without a window. The other tests begin a trade first, since
 * the window's widgets are reached through View().
 */
#include "client/game/exchange/ExchangeView.h"

#include "client/game/exchange/ExchangeFixture.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

TEST(ExchangeMoneyEntryTest, TheReturnKeyKeepsDigitsAndBoundsThemByTheBalance) {
  struct Case {
    std::string typed;
    double balance;
    std::string text;
    std::optional<uint32_t> amount;
  };
  // Input without a digit gives the text 0 and no amount, while "000" gives a real amount of 0.
  // Leading zeros stay in the text, so "0005" is shown as typed but counts as 5. A negative
  // balance bounds the amount at 0.
  const std::vector<Case> cases = {
      {"000", 500, "0", 0u},
      {"abc", 500, "0", std::nullopt},
      {"", 500, "0", std::nullopt},
      {"9a8 7", 5000, "987", 987u},
      {"0005", 500, "0005", 5u},
      {"600", 500, "500", 500u},
      {"1234567890", 2e9, "123456789", 1234567890u},  // The box shows nine digits, the request all.
      {"12345678901", 2e9, "200000000", 2000000000u},
      {std::string(400, '9'), 1e12, "100000000", 4294967295u},  // At most what a request carries.
      {"25", -3, "0", 0u},
  };
  // The text is cut from the value bounded by the balance, before the limit of the request
  // applies. With 400 nines and a balance of 1e12 the box shows 100000000, the first nine digits
  // of the balance, although the amount is 4294967295. That many nines also exceed the range of a
  // double, so the bound has to hold for such input too.
  for (const Case& c : cases) {
    const ExchangeView::MoneyEntry entry = ExchangeView::ReadMoneyEntry(c.typed, c.balance);
    EXPECT_EQ(entry.text, c.text) << c.typed;
    EXPECT_EQ(entry.amount, c.amount) << c.typed;
  }
}

class ExchangeViewTest : public ExchangeFixture {
 protected:
  bool Enabled(std::string_view button) { return View().ui.Button(button).isEnabled(); }
  std::vector<bool> MyGreys() {
    std::vector<bool> greys;
    for (const auto& [index, cell] : View().GetMyGrid()->GetAllCell()) {
      // Three cells are enough to tell a filled cell from the empty ones after it.
      if (index < 3) greys.push_back(cell->IsGray());
    }
    return greys;
  }
};

TEST_F(ExchangeViewTest, TheBagGridOffersTheUnboundItemsThroughTheirDetailWindows) {
  // The last argument marks item 561 as bound, so the grid leaves it out and item 601 moves up to
  // cell 0. The single expected detail window also proves that the tap on the empty cell 1 opened
  // none.
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20, 1), Item(2, 601, 3)}});
  Begin();
  ASSERT_NE(View().GetBagGrid(), nullptr);
  EXPECT_EQ(View().GetBagGrid()->GetMaxCellCount(), ExchangeView::BAG_CELLS);
  Tap(View().GetBagGrid()->GetCell(1)->GetView());  // Empty: nothing opens.
  Tap(View().GetBagGrid()->GetCell(0)->GetView());
  ASSERT_THAT(items.tips, ElementsAre(Field(&FakeItems::OpenedTip::from, ItemTipFrom::FROM_EXCHANGE_BAG)));
  EXPECT_EQ(items.tips[0].item.item_id, 601);
  EXPECT_TRUE(ShowsText("me（42级）"));
  EXPECT_TRUE(ShowsText("bob（30级）"));
  EXPECT_EQ(View().ui.Text("txt_my_gold_count").getString(), "500");
}

TEST_F(ExchangeViewTest, AnOwnLockGreysTheOwnOfferAndSwapsTheButtonsAndANewTradeStartsAfresh) {
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20), Item(2, 601)}});
  Begin();
  EXPECT_TRUE(Enabled("btn_lock"));
  EXPECT_FALSE(Enabled("btn_exchange"));
  server.Push(SCSelfInputItemResult{.is_add_succe = 1, .serial = {2}});
  server.Push(SCExchanLockStateChangeResult{.myself_locking = 0, .opposite_locking = 1});
  ui.Step();
  EXPECT_TRUE(Enabled("btn_lock"));  // The partner's lock alone changes nothing.
  server.Push(SCExchanLockStateChangeResult{.myself_locking = 1, .opposite_locking = 1});
  ui.Step();
  // Serial 2 is the only item on offer and fills cell 0. The lock greys that cell and leaves the
  // empty ones as they are.
  EXPECT_THAT(MyGreys(), ElementsAre(true, false, false));
  EXPECT_FALSE(Enabled("btn_lock"));
  EXPECT_TRUE(Enabled("btn_exchange"));
  TapNode("btn_exchange");
  EXPECT_THAT(server.Take<CSSureExchangeReq>(), testing::SizeIs(1));
  EXPECT_FALSE(Enabled("btn_exchange"));

  // The layout outlives the trade by a few seconds; the next trade does not inherit its state.
  TypeInto(View().ui.Edit("edit_yuanbao"), "7");
  server.Push(SCCancleExchange{});
  // A single step and not Settle() keeps the gap between the trades short, so the next one meets
  // the layout of the last, with its lock, grey cell and typed 7.
  ui.Step();
  Begin("cat");
  EXPECT_TRUE(Enabled("btn_lock"));
  EXPECT_FALSE(Enabled("btn_exchange"));
  EXPECT_THAT(MyGreys(), ElementsAre(false, false, false));
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "0");
}

TEST_F(ExchangeViewTest, TheIngotBoxSendsTheBoundedAmountAndShowsWhatTheServerConfirmed) {
  Begin();
  // The fixture's role has 500 ingots, so 900 is cut to 500 both in the request and in the box,
  // before the server has replied.
  TypeInto(View().ui.Edit("edit_yuanbao"), "900");
  EXPECT_THAT(server.Take<CSChangeExchangeMoneyNumberReq>(),
              ElementsAre(testing::AllOf(Field(&CSChangeExchangeMoneyNumberReq::money_number, 500u),
                                         Field(&CSChangeExchangeMoneyNumberReq::money_type, 3))));
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "500");
  server.Push(SCMyChangeExchangeMoneyResult{.bool_success = 1, .money_number = 120, .money_type = 3});
  ui.Step();
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "120");
  TypeInto(View().ui.Edit("edit_yuanbao"), "300");
  // The refusal repeats the 300 that was asked for, so the box must ignore the number in it and go
  // back to the confirmed 120.
  server.Push(SCMyChangeExchangeMoneyResult{.bool_success = 0, .money_number = 300, .money_type = 3});
  ui.Step();
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "120");  // A refusal shows the last confirmed amount.
  server.Push(SCOppositeChangeExchangeMoneyResult{.money_number = 77, .money_type = 3});
  ui.Step();
  EXPECT_EQ(View().ui.Text("lbl_opposite_exchange_ingot").getString(), "77");
}

TEST_F(ExchangeViewTest, ATestAccountsBoxSendsNothingAndKeepsItsText) {
  role_data.SetTestAccountsFlag(1);
  Begin();
  // Takes out whatever was sent while the trade opened, so that the next check sees only what
  // typing causes.
  server.Take<CSChangeExchangeMoneyNumberReq>();
  TypeInto(View().ui.Edit("edit_yuanbao"), "40");
  EXPECT_THAT(server.Take<CSChangeExchangeMoneyNumberReq>(), IsEmpty());
  // Even a confirmed amount must not overwrite the text: the box keeps 40 and not 9.
  server.Push(SCMyChangeExchangeMoneyResult{.bool_success = 1, .money_number = 9, .money_type = 3});
  ui.Step();
  EXPECT_EQ(View().ui.Edit("edit_yuanbao").getText(), "40");
}

TEST_F(ExchangeViewTest, APartnerOfferBeyondTheGridShowsItsFirstTwenty) {
  Begin();
  for (uint64_t series = 1; series <= 22; ++series)
    server.Push(SCOppositeInputItem{.item = Item(series, 561)});
  ui.Step();
  // The limit belongs to the display alone. The data keeps all 22 items, and the grid is given 20
  // of them.
  EXPECT_EQ(Data().GetOppoItemsList().size(), 22u);
  EXPECT_EQ(View().GetOppositeGrid()->GetDataList().size(), 20u);
}

TEST_F(ExchangeViewTest, TheCancelButtonAsksFirst) {
  Begin();
  TapNode("btn_cancel_exchange");
  Settle();
  ASSERT_NE(View().GetCancelDialog(), nullptr);
  // The open dialog has sent nothing yet. Only its OK sends the request and sets the pending mark,
  // which later keeps the end of the trade from showing a cancellation text.
  EXPECT_THAT(server.Take<CSCancleExchangeReq>(), IsEmpty());
  View().GetCancelDialog()->OnClickOK();
  EXPECT_THAT(server.Take<CSCancleExchangeReq>(), testing::SizeIs(1));
  EXPECT_TRUE(exchange.IsCancelPending());
}

}  // namespace
}  // namespace ostrel::test
