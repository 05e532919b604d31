#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"

#include "engine/base/Log.h"

namespace ostrel {

JiFenEquipmentCtrl::JiFenEquipmentCtrl(TreasureIntegral table)
    : Singleton(this, "JiFenEquipmentCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<JiFenEquipmentData>()),
      view_(NewView<JiFenEquipmentView>(std::move(table))) {
  RegisterProtocol(&JiFenEquipmentCtrl::OnQuanFuGongGao);
  RegisterProtocol(&JiFenEquipmentCtrl::OnAddQuanFuGongGao);
}

JiFenEquipmentCtrl::~JiFenEquipmentCtrl() {
  view_.reset();
  data_.reset();
}

void JiFenEquipmentCtrl::SendIntegralExchangeBagReq(int type_index, int index_id) {
  if (type_index < 1 || type_index > TreasureIntegral::GROUPS || index_id <= 0 || index_id > UINT16_MAX) {
    ErrorLog("[JiFenEquipmentCtrl] no such exchange row:", type_index, index_id);
    return;
  }
  const CSIntegralExchangeBagReq request{
      .index = 0,
      .count = 0,
      .exchange = ScoreExchangeTarget{.type_index = static_cast<uint8_t>(type_index),
                                      .index_id = static_cast<uint16_t>(index_id)}};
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
