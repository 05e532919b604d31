/*
 * Reads the hang-up tables into a config and keeps what the server last answered. The setters
 * record the area, the flag and the rows without touching `state`; ChangeState derives it from
 * them, so it has to follow any setter whose effect should show.
 */
#include "client/game/hangup/HangUpData.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

HangUpConfig HangUpConfig::Read(const Json& areas, const Json& city) {
  HangUpConfig config;
  int position = 0;
  for (const Json& row : areas.Items()) {
    ++position;
    HangUpArea area{.areaId = row["areaId"].AsInt(),
                    .areaName = row["areaName"].AsString(),
                    .attack = row["attack"].AsDouble(),
                    .level = row["level"].AsInt()};
    for (const Json& reward : row["baseReward"].Items())
      area.base_reward_counts.push_back(reward["count"].AsInt64());
    // The third row is expected to have areaId 3; a row with another id is logged and still kept.
    if (area.areaId != position) {
      ErrorLog(fmt::format("[HangUpConfig] the area {} has the id {} at the position {}", area.areaName,
                           area.areaId, position));
    }
    config.areas.push_back(std::move(area));
  }
  // The store entry is taken from the first area's row alone.
  const Json buy = areas.At(0)["buyItem"];
  config.buy_store_id = buy["id"].AsInt();
  config.buy_item_id = buy["item"].AsInt();
  const double seconds = city["oneRewardTime"].AsDouble(0);
  // A missing, zero or negative interval keeps the default of 60 seconds.
  if (seconds > 0) config.oneRewardTime = seconds;
  return config;
}

HangUpConfig HangUpConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json areas = ConfigManager::Instance->GetServerConfig("welfare/HangUpConfig");
  const Json city = ConfigManager::Instance->GetServerConfig("welfare/HangUpCity");
  if (!areas.IsArray() || !city.IsObject()) {
    ErrorLog("[HangUpConfig] the tables welfare/HangUpConfig and welfare/HangUpCity cannot be loaded");
    return {};
  }
  return Read(areas, city);
}

HangUpData::HangUpData(HangUpConfig cfg) : Singleton(this, "HangUpData"), cfg_(std::move(cfg)) {}

void HangUpData::SetIsHasReward(bool has_reward) {
  isHasReard = has_reward;
  if (!has_reward) baseReward.clear();
}

void HangUpData::ChangeState() {
  // A held area outranks the flag: area 3 with rewards pending gives 1, and once the id drops to 0
  // the same flag gives 2.
  if (hangUpMapId > 0) {
    state = HANGING_UP;
  } else {
    state = isHasReard ? REWARD_WAITING : IDLE;
  }
}

void HangUpData::SetShowReward(const SCShowRewadHangUp& message) {
  baseReward = message.baseReward;
  if (std::ranges::any_of(baseReward, [](const HangUpReward& row) { return row.num > 0; })) isHasReard = true;
}

}  // namespace ostrel
