/*
 * Turns the server's currency type into a localized line that names the missing money, and adds
 * the not-enough tips when the money is ingots.
 */
#include "client/game/sysmsg/NotEnoughNotice.h"

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/MoneyType.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Log.h"

namespace ostrel {

NotEnoughNotice::NotEnoughNotice() {
  RegisterProtocol<SCSendNotEnough>([](const SCSendNotEnough& message) { OnSendNotEnough(message); });
}

void NotEnoughNotice::OnSendNotEnough(const SCSendNotEnough& message) {
  Tell(message.currencyType);
}

void NotEnoughNotice::Tell(int money_kind) {
  const std::optional<std::string> money = Language::Find("MoneyType", money_kind);
  // A kind without an entry in the language table is only logged; the player sees nothing.
  if (!money) return Log(fmt::format("not enough money of an unknown kind: {}", money_kind));
  SysMsgCtrl::ErrorRemind(Language::Format("Common", "MoneyNotEnough", *money));
  if (money_kind == EMONEYTYPE::MTYUANBAO) CommonFunc::ShowNotEnoughTips();
}

}  // namespace ostrel
