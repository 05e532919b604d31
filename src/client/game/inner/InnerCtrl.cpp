#include "client/game/inner/InnerCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"

namespace ostrel {

InnerCtrl::InnerCtrl(std::map<int, InnerLevelRow> levels)
    : Singleton(this, "InnerCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      data_(std::make_unique<InnerData>(std::move(levels))) {
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::InnerUpGrade, /*auto_do=*/true));
  }
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
}

InnerCtrl::~InnerCtrl() = default;

void InnerCtrl::SendInnerUpReq() {
  CSInnerUpgradeReq{}.EncodeAndSend();
}

int InnerCtrl::GetRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::InnerUpGrade ? data_->GetUpInnerRemind() : 0;
}

void InnerCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::ACTOR_MAX_INNER && RemindManager::Instance != nullptr) {
    RemindManager::Instance->DoRemind(RemindName::InnerUpGrade);
  }
}

}  // namespace ostrel
