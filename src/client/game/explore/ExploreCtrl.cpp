/*
 * Connects the treasure hunt's server messages with its data and its window. Each handler stores
 * what arrived in ExploreData, and those that change something on show then flush just the page or
 * part concerned. The senders are thin wrappers that fill one request and send it, without waiting
 * for or recording an answer. The window calls them from its buttons, and the answer comes back
 * through the handlers.
 */
#include "client/game/explore/ExploreCtrl.h"

#include <algorithm>

#include "client/game/common/TabIndex.h"
#include "client/game/explore/ExploreView.h"

namespace ostrel {

// A table passed in is used as it is, otherwise DmkjCfg::Load supplies one. The data is built
// before the view, since the view draws from it.
ExploreCtrl::ExploreCtrl(std::optional<DmkjCfg> cfg)
    : Singleton(this, "ExploreCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<ExploreData>(cfg ? std::move(*cfg) : DmkjCfg::Load())),
      view_(NewView<ExploreView>()) {
  RegisterProtocol<SCWearHouseDataFrom>(&ExploreCtrl::OnWearHouseDataFrom);
  RegisterProtocol<SCXunBaoResult>(&ExploreCtrl::OnXunBaoResult);
  RegisterProtocol<SCXunBaoRecord>(&ExploreCtrl::OnXunBaoRecord);
  RegisterProtocol<SCXunBaoSerRecord>(&ExploreCtrl::OnXunBaoSerRecord);
  RegisterProtocol<SCMoveToBag>(&ExploreCtrl::OnMoveToBag);
  RegisterProtocol<SCFlushXunbaoJiFen>(&ExploreCtrl::OnFlushXunBaoJiFen);
  RegisterProtocol<SCXunBaoConfigInfo>(&ExploreCtrl::OnXunBaoConfigInfo);
}

// The reverse of construction: the view goes while the data it draws from still exists.
ExploreCtrl::~ExploreCtrl() {
  view_.reset();
  data_.reset();
}

void ExploreCtrl::SendXunbaoReq(int type_index) {
  CSXunbaoReq{.type_index = static_cast<uint8_t>(type_index)}.EncodeAndSend();
}

void ExploreCtrl::SendFirstPageDataReq() {
  CSFirstPageDataReq{}.EncodeAndSend();
}

void ExploreCtrl::SendReturnWarehouseDataReq() {
  CSReturnWarehouseDataReq{}.EncodeAndSend();
}

void ExploreCtrl::SendMovetoBagReq(Identity series) {
  CSMovetoBagReq{.series = series}.EncodeAndSend();
}

// The index is the goods' position in the shop table from 1. A count of 0 is sent as 1, and 70000
// as 65535.
void ExploreCtrl::ShopBuy(int index, int count) {
  CSIntegralExchangeBagReq{.index = static_cast<uint8_t>(index),
                           .count = static_cast<uint16_t>(std::clamp(count, 1, MAX_SHOP_COUNT))}
      .EncodeAndSend();
}

void ExploreCtrl::Recycle(int level, int circle) {
  CSDmkjRecycle{.level = level, .circle = circle}.EncodeAndSend();
}

void ExploreCtrl::OnDmkjQuickUseExpItem() {
  CSDmkjQuickUseExpItem{}.EncodeAndSend();
}

void ExploreCtrl::OnWearHouseDataFrom(const SCWearHouseDataFrom& message) {
  data_->SetWarehouse(message.item_list);
  view_->Flush(TabIndex::explore_store);
}

// A draw changes the warehouse, but nothing is fetched here. The mark makes ExploreView ask for
// the warehouse when its page is next shown.
void ExploreCtrl::OnXunBaoResult(const SCXunBaoResult&) {
  data_->SetChangeData(true);
}

void ExploreCtrl::OnXunBaoRecord(const SCXunBaoRecord& message) {
  data_->SetMyRecords(message.record_list);
  view_->Flush(TabIndex::explore_main, ExploreView::FLUSH_P_RECORD);
}

void ExploreCtrl::OnXunBaoSerRecord(const SCXunBaoSerRecord& message) {
  data_->SetWorldRecords(message.record_list);
  view_->Flush(TabIndex::explore_main, ExploreView::FLUSH_S_RECORD);
}

void ExploreCtrl::OnMoveToBag(const SCMoveToBag& message) {
  if (message.series_list.empty()) return;
  data_->RemoveFromWarehouse(message.series_list);
  view_->Flush(TabIndex::explore_store);
}

// No flush is needed: the window's points text comes from the role attribute ACTOR_AUTH_SCORE,
// while this number is handed out by GetTreasureJifen.
void ExploreCtrl::OnFlushXunBaoJiFen(const SCFlushXunbaoJiFen& message) {
  data_->SetTreasurePoints(message.xunbao_jifen);
}

void ExploreCtrl::OnXunBaoConfigInfo(const SCXunBaoConfigInfo& message) {
  data_->lib_index = message.lib_index;
  view_->Flush(TabIndex::explore_main, ExploreView::LIB_INDEX);
}

}  // namespace ostrel
