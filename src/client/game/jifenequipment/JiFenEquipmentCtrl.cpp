/*
 * Carries requests and announcements between the server and the treasure-score exchange window. A
 * button in the window leads to a request naming a table row by number. Announcements coming back
 * go into the data object first, and the view is flushed afterwards, so it redraws from the
 * updated list.
 */
#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"

#include "engine/base/Log.h"

namespace ostrel {

JiFenEquipmentCtrl::JiFenEquipmentCtrl(TreasureIntegral table)
    : Singleton(this, "JiFenEquipmentCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      table_(std::move(table)),
      data_(std::make_unique<JiFenEquipmentData>()),
      view_(NewView<JiFenEquipmentView>(table_)) {
  RegisterProtocol(&JiFenEquipmentCtrl::OnQuanFuGongGao);
  RegisterProtocol(&JiFenEquipmentCtrl::OnAddQuanFuGongGao);
}

// The view goes before the data because its flush reads the announcement list.
JiFenEquipmentCtrl::~JiFenEquipmentCtrl() {
  view_.reset();
  data_.reset();
}

void JiFenEquipmentCtrl::SendIntegralExchangeBagReq(int type_index, int index_id) const {
  const std::optional<int> row_number = table_.RowNumber(type_index, index_id);
  // The request's index is one byte, so a number such as 256 would wrap to 0 and name another row;
  // it is logged and dropped.
  if (!row_number || *row_number > UINT8_MAX) {
    ErrorLog("[JiFenEquipmentCtrl] no exchange row that the request can name:", type_index, index_id);
    return;
  }
  // A message of its own with every field set, so that nothing of a points-shop purchase rides along.
  const CSIntegralExchangeBagReq request{.index = static_cast<uint8_t>(*row_number),
                                         .count = CSIntegralExchangeBagReq::EXCHANGE_COUNT};
  request.EncodeAndSend();
}

void JiFenEquipmentCtrl::SendGetFullScaleAnnouncementInfReq() {
  CSGetFullScaleAnnouncementInfReq{}.EncodeAndSend();
}

void JiFenEquipmentCtrl::OnQuanFuGongGao(const SCFullScaleInfo& message) {
  data_->SetExchangeInfo(message);
  view_->Flush();
}

void JiFenEquipmentCtrl::OnAddQuanFuGongGao(const SCAddAllServerInfo& message) {
  data_->SetAddExchangeInfo(message);
  view_->Flush();
}

}  // namespace ostrel
