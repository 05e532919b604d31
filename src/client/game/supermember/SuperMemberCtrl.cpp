/*
 * Stores the server's recharge report and redraws the panel from it, and has the main screen place
 * its icons again once the main role's info has arrived.
 */
#include "client/game/supermember/SuperMemberCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/supermember/SuperMemberData.h"
#include "client/game/supermember/SuperMemberView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

SuperMemberCtrl::SuperMemberCtrl()
    : Singleton(this, "SuperMemberCtrl"),
      data_(std::make_unique<SuperMemberData>()),
      view_(NewView<SuperMemberView>()),
      icon_link_(ViewName::SuperMember, [] { return SuperMemberData::GetIsOpenSuperMember(); }) {
  RegisterProtocol(&SuperMemberCtrl::OnSCSuperMemberInfo);
  // The number comes with the login's verification: the main screen places the icon once the role is in.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { FlushIconPos(); });
}

void SuperMemberCtrl::FlushIconPos() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

SuperMemberCtrl::~SuperMemberCtrl() {
  // The view goes first because its redraws read the data through SuperMemberData::Instance.
  view_.reset();
  data_.reset();
}

void SuperMemberCtrl::OnSCSuperMemberInfo(const SCSuperMemberInfo& message) {
  // Stored before the flush, since the panel reads the amount from the data and not from the
  // message.
  data_->SetSuperMember(message);
  view_->Flush(0, "all");
}

}  // namespace ostrel
