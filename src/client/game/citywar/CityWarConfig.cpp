/*
 * Turns the castle war's JSON table into a typed record and keeps one copy in a function-local
 * static, which the lazy load and the replacement share. Until a table has been kept, each Get
 * tries again and returns null if it fails.
 */
#include "client/game/citywar/CityWarConfig.h"

#include <utility>

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

std::optional<HcCityWarConfig>& Kept() {
  static std::optional<HcCityWarConfig> config;
  return config;
}

}  // namespace

HcCityWarConfig HcCityWarConfig::Read(const Json& table) {
  HcCityWarConfig config{.huangGongId = table["huangGongId"].AsInt(),
                         .shachengId = table["shachengId"].AsInt(),
                         .now_hour = table["now_hour"].AsInt(-1),
                         .starHour = table["starHour"].AsInt(),
                         .openServerDay = table["openServerDay"].AsInt(),
                         .combineServerDay = table["combineServerDay"].AsInt(),
                         .firstawards = table["firstawards"].Items(),
                         .afterawards = table["afterawards"].Items()};
  // Entries that are not numbers are dropped, so starWeek can be shorter than the table's list.
  for (const Json& day : table["starWeek"].Items()) {
    if (day.IsNumber()) config.starWeek.push_back(day.AsInt());
  }
  return config;
}

const HcCityWarConfig* HcCityWarConfig::Get() {
  static bool complained = false;  // A missing table is told once, not at every frame that asks.
  if (!Kept() && ConfigManager::Instance != nullptr) {
    const Json table = ConfigManager::Instance->GetServerConfig("guild/HcCityWarConfig");
    if (table.IsObject()) {
      Kept() = Read(table);
    } else if (!std::exchange(complained, true)) {
      ErrorLog("[HcCityWarConfig] the table guild/HcCityWarConfig cannot be loaded");
    }
  }
  // The pointer leads into the kept copy: a later Set overwrites or destroys what it points to, so
  // callers should ask again rather than store it.
  return Kept() ? &*Kept() : nullptr;
}

void HcCityWarConfig::Set(std::optional<HcCityWarConfig> config) {
  Kept() = std::move(config);
}

}  // namespace ostrel
