#include "client/game/chargefirst/ChargeFirstData.h"

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view FIRST_CHARGE_CONFIG = "vip/FirstChargeConfig";

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

}  // namespace

ChargeFirstData::ChargeFirstData() : Singleton(this, "ChargeFirstData") {}

void ChargeFirstData::SetFirstChargeInformation(const SCFirstChargeInformation& message) {
  first_charge_rewards_tag_ = message.first_charge_rewards;
}

std::vector<CellItem> ChargeFirstData::RewardsFor(const Json& awards, int prof, int sex) {
  std::vector<CellItem> kept;
  const int base_prof = prof % 10;
  for (const Json& row : awards.Items()) {
    if (!row["id"].ToNumber()) continue;
    if (const auto job = row["job"].ToNumber(); job && static_cast<int>(*job) != base_prof) continue;
    if (const auto row_sex = row["sex"].ToNumber(); row_sex && static_cast<int>(*row_sex) != sex) continue;
    kept.push_back(CellItem{.item_id = row["id"].AsInt(),
                            .num = row["count"].AsInt64(),
                            .is_bind = row["bind"].AsInt() == 1,
                            .effect = row["effect"].AsInt(),
                            .superscript = row["superscript"].ToNumber()
                                               ? std::to_string(row["superscript"].AsInt())
                                               : row["superscript"].AsString()});
  }
  return kept;
}

std::vector<CellItem> ChargeFirstData::GetFirstChargeRewardData() const {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig(FIRST_CHARGE_CONFIG);
  return RewardsFor(table["awards"], RoleAttr(OBJ_ATTR::ACTOR_PROF), RoleAttr(OBJ_ATTR::ACTOR_SEX));
}

int ChargeFirstData::WuqiResIdOf(int prof, int sex) {
  if (prof < 1 || prof > 3) return 0;
  return (sex == 0 ? 80 : 83) + prof;
}

int ChargeFirstData::GetWuqiResId() const {
  return WuqiResIdOf(RoleAttr(OBJ_ATTR::ACTOR_PROF), RoleAttr(OBJ_ATTR::ACTOR_SEX));
}

}  // namespace ostrel
