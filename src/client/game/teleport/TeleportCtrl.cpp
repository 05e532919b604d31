/*
 * Sends the player's teleport requests and closes the window once the server's answer arrives.
 */
#include "client/game/teleport/TeleportCtrl.h"

#include "client/game/teleport/TeleportView.h"
#include "protocolcommon/protocol/TravelMessages.h"

namespace ostrel {

TeleportCtrl::TeleportCtrl()
    : Singleton(this, "TeleportCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {
  RegisterProtocol(&TeleportCtrl::OnTeleportInfoRet);
  view_ = NewView<TeleportView>();
}

TeleportCtrl::~TeleportCtrl() = default;

void TeleportCtrl::OnCSUserTeleportReq(int tab_index, int scene_index) {
  // The place number travels as one byte, so it has to lie within 0 to 255.
  CSUserTeleportReq{.tab_index = static_cast<TeleportType>(tab_index),
                    .scene_index = static_cast<uint8_t>(scene_index)}
      .EncodeAndSend();
}

void TeleportCtrl::OnTeleportInfoRet(const SCTeleportInfoRet&) {
  // The message's arrival is enough; its content is not read.
  if (view_->IsOpen()) view_->Close();
}

}  // namespace ostrel
