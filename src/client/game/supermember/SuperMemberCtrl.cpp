#include "client/game/supermember/SuperMemberCtrl.h"

#include "client/game/common/ViewName.h"
#include "client/game/supermember/SuperMemberData.h"
#include "client/game/supermember/SuperMemberView.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

SuperMemberCtrl::SuperMemberCtrl()
    : Singleton(this, "SuperMemberCtrl"),
      data_(std::make_unique<SuperMemberData>()),
      view_(NewView<SuperMemberView>()),
      icon_link_(ViewName::SuperMember, [] { return SuperMemberData::GetIsOpenSuperMember(); }) {
  RegisterProtocol(&SuperMemberCtrl::OnSCSuperMemberInfo);
}

SuperMemberCtrl::~SuperMemberCtrl() {
  view_.reset();
  data_.reset();
}

void SuperMemberCtrl::OnSCSuperMemberInfo(const SCSuperMemberInfo& message) {
  data_->SetSuperMember(message);
  view_->Flush(0, "all");
}

}  // namespace ostrel
