/*
 * Connects the server's daily use counts and the role's attribute changes to the jade data, the
 * window and the bag.
 */
#include "client/game/expjade/ExpJadeCtrl.h"

#include "client/game/bag/BagCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {

ExpJadeCtrl::ExpJadeCtrl(std::vector<ExpJadeRow> config)
    : Singleton(this, "ExpJadeCtrl"),
      data_(std::make_unique<ExpJadeData>(std::move(config))),
      view_(NewView<ExpJadeView>()) {
  RegisterProtocol(&ExpJadeCtrl::OnSCExpJadeDayCount);
  role_changes_ = RolePort::Get().NotifyAttrChange(&ExpJadeCtrl::RoleDataChangeCallback);
}

ExpJadeCtrl::~ExpJadeCtrl() {
  // The subscription ends first, so no role change arrives during teardown. The window goes before
  // the data, which it reads through the singleton.
  role_changes_ = {};
  view_.reset();
  data_.reset();
}

void ExpJadeCtrl::OnSCExpJadeDayCount(const SCExpJadeDayCount& message) {
  data_->SetExpJadeDayCount(message.dayCountList);
  // A closed window needs no refresh, since it redraws from the data when opened.
  if (view_->IsOpen()) view_->OnFlushData();
}

void ExpJadeCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  switch (change.slot) {
    case OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME:
    case OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE:
    case OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE:
      if (BagCtrl::Instance != nullptr) BagCtrl::Instance->ItemDataChangeCallback();
      break;
    default:
      break;
  }
}

}  // namespace ostrel
