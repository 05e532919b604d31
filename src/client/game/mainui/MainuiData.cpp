/*
 * Announces changes of the armed area skill and looks up boss rows and rewards in the
 * configuration. The reward lookup builds on the row lookup, and both answer nullopt when a
 * manager, row or entry is absent.
 */
#include "client/game/mainui/MainuiData.h"

#include <string>

#include "client/config/ConfigManager.h"
#include "client/events/OtherEventType.h"
#include "client/game/role/RoleData.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"

namespace ostrel {

MainuiData::MainuiData() : Singleton(this, "MainuiData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {}

void MainuiData::SetAreaSkillId(int skill_id) {
  area_skill_id_ = skill_id;
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(OtherEventType::AREA_SKILL_ID_CHANGE, skill_id);
}

std::optional<Json> MainuiData::GetMonsterHeadCfg(int monster_id) {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  for (const Json& row : ConfigManager::Instance->GetServerConfig("monster/AdvanceMonsterEquipCfg").Items()) {
    // A row without a usable id reads as -1, so it does not match ordinary ids. The first match
    // wins.
    if (row["id"].AsInt(-1) == monster_id) return row;
  }
  return std::nullopt;
}

std::optional<Json> MainuiData::GetMonsterRewardCfg(int monster_id) {
  const std::optional<Json> row = GetMonsterHeadCfg(monster_id);
  if (!row || RoleData::Instance == nullptr) return std::nullopt;
  const int prof = static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_PROF));
  // The awards are keyed by the profession written as text: profession 2 reads awards["2"].
  const Json awards = (*row)["awards"][std::to_string(prof)];
  if (awards.IsNull()) return std::nullopt;
  return awards;
}

}  // namespace ostrel
