/*
 * Sends the market's requests and passes the answers on, first into the data and then to the
 * view's flush. Answers to selling, taking back and buying do not edit the stored lists; they
 * request the affected list again, and its arrival refreshes the window.
 */
#include "client/game/consign/ConsignCtrl.h"

#include "client/game/consign/ConsignView.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

// Without data handed in, the controller creates its own, so data_ is never null after
// construction.
ConsignCtrl::ConsignCtrl(std::unique_ptr<ConsignData> data)
    : Singleton(this, "ConsignCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(data ? std::move(data) : std::make_unique<ConsignData>()),
      view_(NewView<ConsignView>()) {
  RegisterProtocol<SCGetMyConsignItems>(&ConsignCtrl::OnGetMyConsignItems);
  RegisterProtocol<SCSearchConsignItems>(&ConsignCtrl::OnSearchConsignItems);
  RegisterProtocol<SCConsignItem>(&ConsignCtrl::OnConsignItem);
  RegisterProtocol<SCCancelConsignItem>(&ConsignCtrl::OnCancelConsignItem);
  RegisterProtocol<SCBuyConsignItem>(&ConsignCtrl::OnBuyConsignItem);
}

// The timer's callback dereferences view_, so it has to be stopped before the view is destroyed.
ConsignCtrl::~ConsignCtrl() {
  split_timer_.Reset();
  view_.reset();
  data_.reset();
}

void ConsignCtrl::SendGetMyConsignItemsReq() {
  CSGetMyConsignItemsReq{}.EncodeAndSend();
}

void ConsignCtrl::SendSearchConsignItemsReq() {
  CSSearchConsignItemsReq{}.EncodeAndSend();
}

void ConsignCtrl::SendConsignItemReq(Identity item_guid, uint32_t item_price) {
  CSConsignItemReq{.item_guid = item_guid, .item_price = item_price}.EncodeAndSend();
}

void ConsignCtrl::SendCancelConsignItemReq(Identity item_guid, uint32_t item_handle, uint8_t operation) {
  CSCancelConsignItemReq{.item_guid = item_guid, .item_handle = item_handle, .operation = operation}
      .EncodeAndSend();
}

void ConsignCtrl::SendBuyConsignItem(const ConsignRow& data) {
  CSBuyConsignItemReq{.item_guid = data.item_data.series, .item_handle = data.item_handle}.EncodeAndSend();
}

void ConsignCtrl::InputSellItem(const ItemRecord& data) {
  view_->SetMyItemCellData(data);
}

// Flushes after SPLIT_REFRESH_DELAY, 0.6 seconds, instead of at once. Without a timer quest no
// refresh is scheduled.
void ConsignCtrl::SplitItemCallBack() {
  if (GlobalTimerQuest == nullptr) return;
  split_timer_ = GlobalTimerQuest->AddDelayTimer([this] { view_->Flush(); }, SPLIT_REFRESH_DELAY);
}

void ConsignCtrl::OnGetMyConsignItems(const SCGetMyConsignItems& message) {
  data_->SetMyConsignItemsData(message);
  view_->Flush();
}

void ConsignCtrl::OnSearchConsignItems(const SCSearchConsignItems& message) {
  data_->SetSearchConsignItemsData(message);
  view_->Flush();
}

void ConsignCtrl::OnConsignItem(const SCConsignItem& message) {
  // The sell cell is emptied on result 1 alone, so any other result leaves the item in place; the
  // own listings are requested again either way.
  if (message.result == 1) view_->EmptyMyCell();
  SendGetMyConsignItemsReq();
}

void ConsignCtrl::OnCancelConsignItem(const SCCancelConsignItem&) {
  SendGetMyConsignItemsReq();
}

void ConsignCtrl::OnBuyConsignItem(const SCBuyConsignItem&) {
  // A purchase reloads the market list, not the own listings.
  SendSearchConsignItemsReq();
}

}  // namespace ostrel
