#include "client/game/inner/InnerData.h"

#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

InnerData::InnerData(std::map<int, InnerLevelRow> levels)
    : Singleton(this, "InnerData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      levels_(std::move(levels)) {}

std::map<int, InnerLevelRow> InnerData::FromJson(const Json& table) {
  std::map<int, InnerLevelRow> levels;
  for (const auto& [key, row] : table.Members()) {
    const std::optional<double> level = Json(key).ToNumber();
    if (!level || !row["Exp"].IsNumber()) {
      ErrorLog("[InnerData] a level row without its level or experience is left out:", key);
      continue;
    }
    InnerLevelRow read{.Exp = row["Exp"].AsInt64()};
    for (const auto& [prof, percent] : row["nPercentage"].Members()) read.nPercentage[Json(prof).AsInt()] = percent.AsDouble();
    levels[static_cast<int>(*level)] = std::move(read);
  }
  return levels;
}

std::map<int, InnerLevelRow> InnerData::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("vocation/InnerStrengthCfg"));
}

const InnerLevelRow* InnerData::GetInnerLevelCfg(int level) {
  if (Instance == nullptr) return nullptr;
  const auto found = Instance->levels_.find(level);
  return found == Instance->levels_.end() ? nullptr : &found->second;
}

int InnerData::GetUpInnerRemind() const {
  const RolePort& role = RolePort::Get();
  const int level = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_INNER_STRENGTH_LV));
  const InnerLevelRow* next = GetInnerLevelCfg(level + 1);
  if (next == nullptr) return 0;
  return static_cast<double>(next->Exp) <= role.GetAttr(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP) ? 1 : 0;
}

}  // namespace ostrel
