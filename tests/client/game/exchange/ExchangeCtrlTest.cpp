/*
 * Pushes server messages into the trade controller and checks where a reaction can show: in the
 * stored trade data, in the requests sent back, and in the notices and windows on screen. Tests
 * that push messages let the interface run with ui.Step() or the longer Settle() before they
 * compare. Queue entries and answers are reduced to names and pairs, so that one matcher checks
 * both content and order.
 */
#include "client/game/exchange/ExchangeCtrl.h"

#include "client/game/exchange/ExchangeFixture.h"
#include "client/gameui/Alert.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

class ExchangeCtrlTest : public ExchangeFixture {
 protected:
  std::vector<std::string> Queue() {
    std::vector<std::string> names;
    for (const ExchangeRequest& request : Data().GetExchangeApplyList()) names.push_back(request.my_name);
    return names;
  }
  std::vector<std::pair<int64_t, int>> Answers() {
    std::vector<std::pair<int64_t, int>> answers;
    for (const CSRespondExchangeReq& answer : server.Take<CSRespondExchangeReq>())
      answers.emplace_back(answer.role_id, answer.bool_accept);
    return answers;
  }
};

TEST_F(ExchangeCtrlTest, TheQueueKeepsEveryRequestAndTheAnswersTakeTheOldest) {
  server.Push(SCSendExchangereq{.role_entity_id = 1, .my_name = "ann"});
  server.Push(SCSendExchangereq{.role_entity_id = 1, .my_name = "ann"});
  server.Push(SCSendExchangereq{.role_entity_id = 2, .my_name = "bob"});
  ui.Step();
  EXPECT_THAT(Queue(), ElementsAre("ann", "ann", "bob"));

  // A refusal takes the first request away; an agreement leaves it until its trade starts.
  exchange.SendUnAgreeHander();
  exchange.SendAgreeHandler();
  // The refusal has already removed the first ann, so the agreement goes to the second ann. Both
  // pairs therefore carry role 1, and two names are still queued.
  EXPECT_THAT(Answers(), ElementsAre(std::pair<int64_t, int>{1, 0}, std::pair<int64_t, int>{1, 1}));
  EXPECT_THAT(Queue(), ElementsAre("ann", "bob"));

  // The queue is now ann, bob, ann. Dropping the first match would leave bob, ann and dropping
  // both would leave bob alone, so the expected ann, bob can only come from removing the last one.
  server.Push(SCSendExchangereq{.role_entity_id = 1, .my_name = "ann"});
  server.Push(SCBeginExchange{.opposite_role_id = 1, .opposite_name = "ann", .opposite_lev = 9});
  ui.Step();
  EXPECT_THAT(Queue(), ElementsAre("ann", "bob"));  // Only the last of the name goes.
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Exchange));
}

TEST_F(ExchangeCtrlTest, AnEmptyQueueAnswersNothing) {
  exchange.CreateTip();
  exchange.SendAgreeHandler();
  exchange.SendUnAgreeHander();
  EXPECT_EQ(exchange.GetAnswerDialog(), nullptr);
  // Looks at everything sent and not at one message type, so a request of another kind would fail
  // the test as well.
  EXPECT_THAT(server.Sent(), IsEmpty());
}

TEST_F(ExchangeCtrlTest, TheDialogNamesTheOldestRequesterAsPlainText) {
  server.Push(SCSendExchangereq{.role_entity_id = 5, .my_name = "{color;ff0000;x}"});
  server.Push(SCSendExchangereq{.role_entity_id = 6, .my_name = "zed"});
  ui.Step();
  exchange.CreateTip();
  Settle();
  ASSERT_NE(exchange.GetAnswerDialog(), nullptr);
  EXPECT_TRUE(ShowsText("{color;ff0000;x}想与您交易"));
  // Cancelling the dialog counts as a refusal of the request it named: role 5 gets the flag 0, and
  // role 6, still waiting behind it, gets no answer.
  exchange.GetAnswerDialog()->OnClickCancel();
  EXPECT_THAT(Answers(), ElementsAre(std::pair<int64_t, int>{5, 0}));
}

// The asker learns who turned the request down; the name shows as plain text.
TEST_F(ExchangeCtrlTest, ARefusalTellsTheAskerWhoRefused) {
  server.Push(SCExchangeRefuse{.opposite_side_name = "{color;ff0000;x}"});
  Settle();
  EXPECT_THAT(notices.Shown(), ElementsAre("{color;ff0000;x}拒绝了您的交易请求"));
}

TEST_F(ExchangeCtrlTest, OnlyAcceptedItemsStillInTheBagJoinTheOwnOffer) {
  // The results below carry serials only, so the bag must arrive first to supply the item records.
  // Serial 1 is turned down by its flag 0, serial 9 matches nothing in the bag, and serial 2
  // becomes item 601, the one entry of the offer.
  server.Push(SCRoleBagItemList{.item_list = {Item(1, 561, 20), Item(2, 601)}});
  Begin();
  server.Push(SCSelfInputItemResult{.is_add_succe = 0, .serial = {1}});
  server.Push(SCSelfInputItemResult{.is_add_succe = 1, .serial = {9}});  // No longer in the bag.
  server.Push(SCSelfInputItemResult{.is_add_succe = 1, .serial = {2}});
  ui.Step();
  EXPECT_THAT(Data().GetMyInputItemsList(), ElementsAre(Field(&ItemRecord::item_id, 601)));
}

TEST_F(ExchangeCtrlTest, AnEndShowsATextOnlyWhenThisClientDidNotAskForIt) {
  struct Case {
    std::function<void(FakeGameServer&)> before;
    std::vector<std::string> shown;
  };
  // The third case expects the completion text alone: the end message that follows a completion
  // adds no cancellation text.
  const std::vector<Case> cases = {
      {[](FakeGameServer&) {}, {"交易已取消"}},                          // The partner's cancel.
      {[](FakeGameServer&) { ExchangeCtrl::CancelExchangReq(0); }, {}},  // The own cancel.
      {[](FakeGameServer& server) { server.Push(SCExchangeComplete{}); }, {"交易完成"}},
  };
  for (const Case& c : cases) {
    // Every round needs a trade of its own, because the end message of the round before has closed
    // the window. The own cancel also leaves a pending mark, which the end must clear so that it
    // does not carry over into the next trade.
    Begin();
    c.before(server);
    ui.Step();
    server.Push(SCCancleExchange{});
    Settle();
    EXPECT_THAT(notices.Shown(), testing::ContainerEq(c.shown));
    EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Exchange));
    EXPECT_FALSE(exchange.IsCancelPending());
    // The check above compares the whole list of shown notices, so a text left from one round
    // would spoil the next.
    ui.RunFor(5);  // The notices fade.
  }
}

TEST_F(ExchangeCtrlTest, TheCompletionIsAnsweredWithACancelAndTheEndEmptiesTheTable) {
  Begin();
  server.Push(SCOppositeInputItem{.item = Item(4, 561)});
  server.Push(SCOppositeChangeExchangeMoneyResult{.money_number = 30, .money_type = 3});
  server.Push(SCExchanLockStateChangeResult{.myself_locking = 1, .opposite_locking = 1});
  server.Push(SCExchangeComplete{});
  ui.Step();
  EXPECT_THAT(server.Take<CSCancleExchangeReq>(), ElementsAre(Field(&CSCancleExchangeReq::bool_exchange, 0)));
  // The completion alone clears nothing. The lock, the items and the money stay until the end
  // message arrives, which the checks after it show.
  EXPECT_EQ(Data().GetLockState(), 1);
  server.Push(SCCancleExchange{});
  ui.Step();
  EXPECT_THAT(Data().GetOppoItemsList(), IsEmpty());
  EXPECT_EQ(Data().GetOppositeExchangeMoney(), 0u);
  EXPECT_EQ(Data().GetLockState(), 0);
  EXPECT_EQ(Data().GetTraderName(), "bob");  // The partner is kept.
}

TEST_F(ExchangeCtrlTest, TheTestAccountFlagReachesTheRoleData) {
  server.Push(SCTestAccountsFlag{.isTestAccount = 1});
  ui.Step();
  EXPECT_EQ(role_data.GetTestAccountsFlag(), 1);
}

}  // namespace
}  // namespace ostrel::test
