/*
 * Ties the gift-pack data, its window and the main screen's notice together. A message with the
 * claimed flags fills the data, refreshes the window and then the notice; a change of the role's
 * level refreshes the notice alone. The notice's click opens the window through the controller's
 * singleton, and claims go out through the static SendRewardReq.
 */
#include "client/game/godpacket/GodPacketCtrl.h"

#include "client/game/godpacket/GodPacketData.h"
#include "client/game/godpacket/GodPacketView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "engine/base/Log.h"

namespace ostrel {

GodPacketCtrl::GodPacketCtrl()
    : Singleton(this, "GodPacketCtrl"),
      data_(std::make_unique<GodPacketData>()),
      view_(NewView<GodPacketView>()) {
  RegisterProtocol(&GodPacketCtrl::OnPacketInfo);
  level_observer_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
}

GodPacketCtrl::~GodPacketCtrl() {
  // The observer goes first, since its callback captures this and reads data_.
  level_observer_.Reset();
  view_.reset();
  data_.reset();
}

void GodPacketCtrl::SendRewardReq(int index) {
  // The index travels as one byte: 256 would wrap to 0, so anything outside 1 to 255 is logged and
  // not sent.
  if (index < 1 || index > UINT8_MAX) return ErrorLog("[GodPacketCtrl] no gift pack of index", index);
  CSGetGodPacketReward{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

bool GodPacketCtrl::GetIsClose() const {
  return data_->GetIsClose();
}

bool GodPacketCtrl::GetIsCanGet() const {
  return data_->GetIsCanGet();
}

void GodPacketCtrl::OnPacketInfo(const SCGodPacketInfo& message) {
  data_->SetPacketData(message);
  view_->Flush();
  MailDataChangeCallBack();
}

void GodPacketCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::CREATURE_LEVEL) MailDataChangeCallBack();
}

void GodPacketCtrl::MailDataChangeCallBack() {
  if (MainuiCtrl::Instance == nullptr) return;
  const int level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  // GetIsClose is also true while no flags are held, so the notice stays hidden until they arrive.
  if (level < NOTICE_LEVEL || GetIsClose()) {
    MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::GODPACKET, 0, {});
    return;
  }
  // The window opens itself, without the function-unlock check of the window registry.
  MainuiCtrl::Instance->InvateTip(
      MAINUI_TIP_TYPE::GODPACKET, 1,
      [](MainUiIcon&) {
        if (GodPacketCtrl::Instance != nullptr) GodPacketCtrl::Instance->View().Open();
      },
      {}, GetIsCanGet() ? NOTICE_EFFECT : 0);
}

}  // namespace ostrel
