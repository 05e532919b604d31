#include "client/game/office/OfficePosCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"
#include "client/ports/AchievePort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"

namespace ostrel {

OfficePosCtrl::OfficePosCtrl(OfficeTables tables)
    : Singleton(this, "OfficePosCtrl"), data_(std::make_unique<OfficePosData>(std::move(tables))) {
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange([](const RoleAttrChange& change) {
    if (change.slot != OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE &&
        change.slot != OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL)
      return;
    if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::OFFICE_UPGRADE);
  }));
  RegisterProtocol(&OfficePosCtrl::OnTimesLeft);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetOfficeUpgrade(name); }, RemindName::OFFICE_UPGRADE));
  }
}

OfficePosCtrl::~OfficePosCtrl() {
  subscriptions_.clear();
  data_.reset();
}

void OfficePosCtrl::SendOfficeReq(int op_type) {
  CSGetOfficeUpgrade{.opType = static_cast<uint8_t>(op_type)}.EncodeAndSend();
}

int OfficePosCtrl::GetOfficeUpgrade(std::string_view remind_name) const {
  return remind_name == RemindName::OFFICE_UPGRADE ? data_->CheckOfficeUpgrade() : 0;
}

std::optional<std::string> OfficePosCtrl::GetExploitTitleName(int exploit_level) const {
  const ExploitRow* row = data_->GetExploitRow(exploit_level);
  if (row == nullptr) return std::nullopt;
  return row->titleName;
}

void OfficePosCtrl::OnTimesLeft(const SCTimesLeft& message) {
  data_->SetHasTimes(message.times);
  AchievePort::Get().FlushOfficePage();
}

}  // namespace ostrel
