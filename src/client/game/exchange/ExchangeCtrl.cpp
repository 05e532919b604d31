/*
 * Carries the trade's messages between the server, the trade data and the view. Requests wait in
 * the data's queue behind a main-screen icon, whose press opens one dialog that answers the front
 * of the queue. Once a trade runs, the handlers write the server's answers into the data before
 * they flush the view with the key of the part that changed. The static senders leave the trade
 * data alone: it changes when the server replies.
 */
#include "client/game/exchange/ExchangeCtrl.h"

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/exchange/ExchangeView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

// Handlers are registered in the body, after the data and the view exist, because they use both
// without a null check.
ExchangeCtrl::ExchangeCtrl()
    : Singleton(this, "ExchangeCtrl", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      data_(std::make_unique<ExchangeData>()),
      view_(NewView<ExchangeView>()) {
  RegisterProtocol<SCSendExchangereq>(&ExchangeCtrl::OnExchangereq);
  RegisterProtocol<SCExchangeRefuse>(&ExchangeCtrl::OnExchangeRefuse);
  RegisterProtocol<SCBeginExchange>(&ExchangeCtrl::OnBeginExchange);
  RegisterProtocol<SCSelfInputItemResult>(&ExchangeCtrl::OnSelfInputItemResult);
  RegisterProtocol<SCOppositeInputItem>(&ExchangeCtrl::OnOppositeInputItem);
  RegisterProtocol<SCMyChangeExchangeMoneyResult>(&ExchangeCtrl::OnMyChangeExchangeMoneyResult);
  RegisterProtocol<SCOppositeChangeExchangeMoneyResult>(&ExchangeCtrl::OnOppositeChangeExchangeMoneyResult);
  RegisterProtocol<SCExchanLockStateChangeResult>(&ExchangeCtrl::OnExchanLockStateChangeResult);
  RegisterProtocol<SCCancleExchange>(&ExchangeCtrl::OnCancleExchange);
  RegisterProtocol<SCExchangeNotLock>(&ExchangeCtrl::OnExchangeNotLock);
  RegisterProtocol<SCExchangeComplete>(&ExchangeCtrl::OnExchangeComplete);
  RegisterProtocol<SCTestAccountsFlag>(&ExchangeCtrl::OnSCTestAccountsFlag);
}

// The dialog goes first, since its handlers point back here and read the queue; the data goes
// last, after both widgets.
ExchangeCtrl::~ExchangeCtrl() {
  answer_alert_.reset();
  view_.reset();
  data_.reset();
}

// Forwards to the static sender, so a holder of the port needs no controller.
void ExchangeShopPort::ApplyExchange(const std::string& role_name) {
  ExchangeCtrl::ApplyExchange(role_name);
}

void ExchangeCtrl::ApplyExchange(const std::string& role_name) {
  CSExchangeReq{.role_name = role_name}.EncodeAndSend();
}

void ExchangeCtrl::ReplyExchangeReq(int64_t role_id, int accept) {
  CSRespondExchangeReq{.role_id = role_id, .bool_accept = static_cast<int8_t>(accept)}.EncodeAndSend();
}

void ExchangeCtrl::InputItemReq(Identity series) {
  CSAddExchangeItemReq{.serial = series}.EncodeAndSend();
}

void ExchangeCtrl::ChangeExchangeMoneyReq(uint32_t amount, uint8_t money_type) {
  CSChangeExchangeMoneyNumberReq{.money_number = amount, .money_type = money_type}.EncodeAndSend();
}

void ExchangeCtrl::ExchangeLockReq() {
  CSLockingExchangeReq{}.EncodeAndSend();
}

// A value of 0 sets the cancel mark before sending, which keeps OnCancleExchange from announcing
// the end as a cancellation. Other values send without the mark. The sender is static, so it can
// run with no controller; then only the message goes out.
void ExchangeCtrl::CancelExchangReq(int bool_exchange) {
  if (bool_exchange == 0 && Instance != nullptr) Instance->cancel_exchange_ = true;
  CSCancleExchangeReq{.bool_exchange = static_cast<int8_t>(bool_exchange)}.EncodeAndSend();
}

void ExchangeCtrl::ConfirmExchangeReq() {
  CSSureExchangeReq{}.EncodeAndSend();
}

// Call it after each change to the queue, as the icon's count is not updated otherwise. An empty
// queue is reported too, as a count of 0.
void ExchangeCtrl::CheckExchangeInfo() {
  if (MainuiCtrl::Instance == nullptr) return;
  const int count = static_cast<int>(data_->GetExchangeApplyList().size());
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::EXCHANGE, count, [this](MainUiIcon&) { CreateTip(); });
}

void ExchangeCtrl::CreateTip() {
  const auto& queue = data_->GetExchangeApplyList();
  if (queue.empty()) return;
  // Made at the first press and reused; the text and handlers are set again each time.
  if (!answer_alert_) answer_alert_ = NewView<Alert>();
  // The name comes from another player: it shows as text, never as marks.
  answer_alert_->SetLableString(
      Language::Format("Exchange", "Desc", RichTextUtil::Escape(queue.front().my_name)));
  answer_alert_->SetOkFunc([this] { SendAgreeHandler(); });
  answer_alert_->SetCancelFunc([this] { SendUnAgreeHander(); });
  answer_alert_->Open();
}

// The request stays queued after this reply; OnBeginExchange takes it out by name when the server
// starts the trade.
void ExchangeCtrl::SendAgreeHandler() {
  const auto& queue = data_->GetExchangeApplyList();
  if (queue.empty()) return;
  ReplyExchangeReq(queue.front().role_entity_id, 1);
}

void ExchangeCtrl::SendUnAgreeHander() {
  auto& queue = data_->GetExchangeApplyList();
  if (queue.empty()) return;
  // Replies before erasing, because the id is read from the front entry. With three requests
  // waiting, the icon then gets a count of 2 and the next press asks about the second player.
  ReplyExchangeReq(queue.front().role_entity_id, 0);
  queue.erase(queue.begin());
  CheckExchangeInfo();
}

void ExchangeCtrl::FlushView(std::string_view key) {
  view_->Flush(0, key);
}

void ExchangeCtrl::OnExchangereq(const SCSendExchangereq& message) {
  data_->SetReturnExchange(message.role_entity_id, message.my_name);
  FlushView(FLUSH_ALL);
  CheckExchangeInfo();
}

// The asker is told who turned the request down, as a top-right floating text.
void ExchangeCtrl::OnExchangeRefuse(const SCExchangeRefuse& message) {
  SysMsgCtrl::FloatingTopRightText(
      Language::Format("Exchange", "ExchangeRefused", RichTextUtil::Escape(message.opposite_side_name)));
}

// The partner is stored before the view is reset and flushed, and the window opens last, when the
// data and the icon are up to date.
void ExchangeCtrl::OnBeginExchange(const SCBeginExchange& message) {
  data_->SetBeginExchange(message.opposite_role_id, message.opposite_name, message.opposite_lev);
  // A layout kept from the last trade would show its locked buttons and grey cells: a trade starts afresh.
  view_->ResetTrade();
  FlushView(FLUSH_ALL);
  data_->RemoveLastRequestOf(message.opposite_name);
  CheckExchangeInfo();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Exchange);
}

// The message names the item only by its serial, so the record is looked up in the bag. If it is
// not there, nothing is added, but the view is still flushed.
void ExchangeCtrl::OnSelfInputItemResult(const SCSelfInputItemResult& message) {
  if (message.is_add_succe != 1) return;
  if (ItemData::Instance != nullptr) {
    if (const ItemData::Record record = ItemData::Instance->GetItemInBagBySeries(message.serial)) {
      data_->AddMyInputItem(*record);
    }
  }
  FlushView(ExchangeView::MY_INFO);
}

// The partner's item comes whole in the message, so no bag lookup is needed.
void ExchangeCtrl::OnOppositeInputItem(const SCOppositeInputItem& message) {
  data_->AddOppositeItem(message.item);
  FlushView(ExchangeView::OPPOSITE_INFO);
}

// The flush also goes out when the server turns the amount down: with 200 stored and 500 refused,
// the data keeps 200 and the view is refreshed against that.
void ExchangeCtrl::OnMyChangeExchangeMoneyResult(const SCMyChangeExchangeMoneyResult& message) {
  if (message.bool_success == 1) data_->SetMyExchangeMoney(message.money_number, message.money_type);
  FlushView(ExchangeView::MY_MONEY);
}

void ExchangeCtrl::OnOppositeChangeExchangeMoneyResult(const SCOppositeChangeExchangeMoneyResult& message) {
  data_->SetOppositeExchangeMoney(message.money_number, message.money_type);
  FlushView(ExchangeView::OPPO_MONEY);
}

// Both locks are stored whatever their values, but the view is flushed only while this player's
// own lock is 1. Own 0 with partner 1 changes the data alone.
void ExchangeCtrl::OnExchanLockStateChangeResult(const SCExchanLockStateChangeResult& message) {
  data_->SetLockFlags(message.myself_locking, message.opposite_locking);
  if (message.myself_locking == 1) FlushView(ExchangeView::LOCKED);
}

void ExchangeCtrl::OnCancleExchange(const SCCancleExchange&) {
  data_->EmptyExchangeInfo();
  if (!cancel_exchange_) SysMsgCtrl::FloatingTopRightText(Language::Text("Exchange", "ExchangeCanceled"));
  // Cleared after the test above, so the mark silences one end of a trade and a later one is
  // announced again.
  cancel_exchange_ = false;
  view_->Close();
}

void ExchangeCtrl::OnExchangeNotLock(const SCExchangeNotLock& message) {
  data_->SetExchangeNotLock(message.locking_state);
}

// Sending 0 sets the cancel mark, so when the server's end message follows, OnCancleExchange
// empties the data and closes the view without adding a cancellation text to the completion text.
void ExchangeCtrl::OnExchangeComplete(const SCExchangeComplete&) {
  SysMsgCtrl::FloatingTopRightText(Language::Text("Exchange", "ExchangCompleted"));
  CancelExchangReq(0);
}

// Goes to the role's data and touches nothing of the trade.
void ExchangeCtrl::OnSCTestAccountsFlag(const SCTestAccountsFlag& message) {
  if (RoleData::Instance != nullptr) RoleData::Instance->SetTestAccountsFlag(message.isTestAccount);
}

}  // namespace ostrel
