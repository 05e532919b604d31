/*
 * Reads the reward table and keeps the claim as a device value that CompPackCtrl writes after the
 * server's answer and reads for its icon. The claim functions are static and work from the current
 * role, so they need no CompPackData instance.
 */
#include "client/game/compack/CompPackData.h"

#include <string>

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/config/ConfigManager.h"
#include "client/ports/RolePort.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "native/PlatformAdapter.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr std::string_view KEY = "CompPackGetAward";
constexpr std::string_view CLAIMED = "1";

// Gives each role its own key: role 1234 gets CompPackGetAward1234. Without a positive id the
// result is empty, which both claim functions take as no role, so nothing is read or written under
// a key shared by roles.
std::string KeyOfRole() {
  const auto role_id = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID));
  return role_id > 0 ? std::string(KEY) + std::to_string(role_id) : std::string();
}

}  // namespace

CompPackConfig CompPackConfig::Read(const Json& table) {
  CompPackConfig config;
  for (const Json& row : table["awards"].Items())
    config.awards.push_back({.id = row["id"].AsInt(), .bind = TableFlag(row["bind"])});
  return config;
}

CompPackConfig CompPackConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("activity/CompPackConfig");
  if (!table.IsObject()) {
    ErrorLog("[CompPackConfig] the table activity/CompPackConfig cannot be loaded");
    return {};
  }
  return Read(table);
}

CompPackData::CompPackData(CompPackConfig cfg) : Singleton(this, "CompPackData"), cfg_(std::move(cfg)) {}

bool CompPackData::IsGetAward() {
  const std::string key = KeyOfRole();
  if (key.empty() || PlatformAdapter::Instance == nullptr) return false;
  return PlatformAdapter::Instance->GetShareValueByKey(key) == CLAIMED;
}

bool CompPackData::SaveGetAward() {
  const std::string key = KeyOfRole();
  if (key.empty() || PlatformAdapter::Instance == nullptr) return false;
  return PlatformAdapter::Instance->SaveShareValue(key, CLAIMED);
}

// Android builds always count, iOS ones only with the base pack flag.
bool CompPackData::IsRewardBuild() {
  return PLATFORM == Platform::ANDROID || (IsIos(PLATFORM) && IS_USER_BASE_PACK);
}

}  // namespace ostrel
