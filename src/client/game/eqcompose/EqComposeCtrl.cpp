/*
 * Links the synthesis window, its data and the server: requests go out through a static sender,
 * and the answer is stored in the data object, where others read it. Red-dot queries are passed to
 * the data and worked out anew on each call.
 */
#include "client/game/eqcompose/EqComposeCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/protocol/BagCraftMessages.h"

namespace ostrel {

EqComposeCtrl::EqComposeCtrl(EquipSynthesisConfig config, const WindowFactory& make_window)
    : Singleton(this, "EqComposeCtrl"), data_(std::make_unique<EqComposeData>(std::move(config))) {
  RegisterProtocol<SCComposeEquipResult>(&EqComposeCtrl::OnComposeEquipResult);
  // The data already exists here, so a window may use it while being built. Without a factory
  // GetView returns null, which callers must allow for.
  if (make_window) view_ = make_window();
}

// Defined here because the header only declares the window type, and deleting it needs the full
// one.
EqComposeCtrl::~EqComposeCtrl() = default;

// The fields are narrowed to their wire sizes without a range check: all but the item id hold 0 to
// 255, so 300 would go out as 44. Any nonzero one-key flag is sent as 1.
void EqComposeCtrl::SendComposeEquipGem(int compose_type, int compose_index, int item_index, int stone_type,
                                        int item_id, int is_onekey_compose) {
  CSComposeEquipGem{.compose_type = static_cast<uint8_t>(compose_type),
                    .compose_index = static_cast<uint8_t>(compose_index),
                    .item_index = static_cast<uint8_t>(item_index),
                    .stone_type = static_cast<uint8_t>(stone_type),
                    .item_id = static_cast<uint16_t>(item_id),
                    .is_onekey_compose = static_cast<uint8_t>(is_onekey_compose != 0 ? 1 : 0)}
      .EncodeAndSend();
}

int EqComposeCtrl::GetRemindEqComposeSign(std::string_view remind_name) const {
  if (remind_name == EQUIP_COMPOSE_REMIND) return data_->SetEquipData();
  if (remind_name == RemindName::GodEquipmentCompose) return data_->SetGodEquipmentData();
  if (remind_name == RemindName::WarEquipmentCompose) return data_->SetWarEquipmentData();
  return 0;
}

void EqComposeCtrl::OnComposeEquipResult(const SCComposeEquipResult& result) {
  data_->SetCompose(result);
}

}  // namespace ostrel
