/*
 * Keeps the latest recharge report, each new one replacing the last, and reads the contact number
 * from the role data on every call.
 */
#include "client/game/supermember/SuperMemberData.h"

#include "client/game/role/RoleData.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

void SuperMemberData::SetSuperMember(const SCSuperMemberInfo& message) {
  super_member_ = message.superMember;
  charge_money_ = message.chargeMoney;
}

std::string SuperMemberData::GetSuperMember() {
  // Without role data the text is empty, which GetIsOpenSuperMember takes as no number.
  return RoleData::Instance != nullptr ? RoleData::Instance->GetShowSuperMemberNumber() : std::string{};
}

}  // namespace ostrel
