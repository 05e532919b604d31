/*
 * Turns the configuration table and the last server state into the figures that the window and the
 * icon use. Both sources are optional: before a state arrives the count and the remaining time are
 * 0, which keeps the icon hidden. The icon rule builds on the remaining time and on the refinings
 * left.
 */
#include "client/game/refiningexp/RefiningExpData.h"

#include <algorithm>
#include <cmath>

#include "client/config/ConfigManager.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Json.h"

namespace ostrel {

ExpRefineConfig ExpRefineConfig::Read(const Json& table) {
  ExpRefineConfig config{.times = table["times"].AsInt(), .day = table["day"].AsInt()};
  for (const Json& row : table["ExpCfg"].Items()) {
    config.ExpCfg.push_back({.exp = row["Exp"]["count"].AsInt64(), .yb = row["yb"].AsInt64()});
  }
  return config;
}

std::optional<ExpRefineConfig> ExpRefineConfig::Load() {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  const Json table = ConfigManager::Instance->GetServerConfig("item/ExpRefineConfig");
  if (!table.IsObject()) return std::nullopt;
  return Read(table);
}

RefiningExpData::RefiningExpData(std::optional<ExpRefineConfig> config)
    : Singleton(this, "RefiningExpData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      config_(std::move(config)) {}

int RefiningExpData::GetCanToLevel() const {
  if (state_) return state_->reachLevel;
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

const RefineRow* RefiningExpData::GetCfgData() const {
  if (!config_ || !state_ || config_->ExpCfg.empty()) return nullptr;
  const size_t next = state_->times;  // Position times + 1, counted from 1.
  // With three rows, times 1 picks ExpCfg[1], the second row; times 3 is past the end and falls
  // back to the first.
  return next < config_->ExpCfg.size() ? &config_->ExpCfg[next] : &config_->ExpCfg.front();
}

int RefiningExpData::GetNowCount() const {
  if (!state_) return 0;
  return std::max(0, GetMaxCountDay() - static_cast<int>(state_->times));
}

int64_t RefiningExpData::GetRefiningExpRemainTime(double server_now) const {
  if (!state_) return 0;
  const int64_t day = config_ ? config_->day : 0;
  const int64_t opened = TimeCtrl::GetTimeStampByMiniTime(static_cast<int64_t>(state_->openTime));
  // With day 7 and an opening 100000 seconds ago, 604800 - 100000 leaves 504800.
  return DAY * day - (static_cast<int64_t>(std::floor(server_now)) - opened);
}

int64_t RefiningExpData::GetRefiningExpRemainTime() const {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
  return GetRefiningExpRemainTime(now);
}

bool RefiningExpData::GetIconIsOpen() const {
  const int64_t remain = GetRefiningExpRemainTime();
  if (remain <= 0) return false;
  // Within the last 86400 seconds, the bound included, the icon goes once no refining is left.
  // Earlier it stays up even at a count of 0.
  return !(remain <= DAY && GetNowCount() <= 0);
}

}  // namespace ostrel
