/*
 * Turns the server's escort table into typed records, reading it afresh at each Load.
 */
#include "client/game/escort/EscortConfig.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"

namespace ostrel {

EscortConfig EscortConfig::FromJson(const Json& table) {
  EscortConfig config;
  // Row order sets the grade number: the first row is what Find(1) returns.
  for (const Json& row : table["EscortList"].Items()) {
    // The price is read from the first consumes entry alone.
    Grade grade{.price = row["consumes"].At(0)["count"].AsInt(),
                .price_type = row["consumes"].At(0)["type"].AsInt()};
    grade.Award = ReadFubenAwards(row["Award"]);
    config.EscortList.push_back(std::move(grade));
  }
  for (const Json& period : table["DoubleEscortTime"].Items()) {
    // Four numbers make one period: 20, 30, 21, 0 become start 2030 and end 2100.
    config.DoubleEscortTime.push_back({.start = period.At(0).AsInt() * 100 + period.At(1).AsInt(),
                                       .end = period.At(2).AsInt() * 100 + period.At(3).AsInt()});
  }
  config.EscortQuestId = table["EscortQuestId"].AsInt();
  config.EscortDest = {.sceneid = table["EscortDest"]["sceneid"].AsInt(),
                       .x = table["EscortDest"]["x"].AsInt(),
                       .y = table["EscortDest"]["y"].AsInt()};
  config.startFollowDst = table["startFollowDst"].AsDouble();
  config.followMaxDst = table["followMaxDst"].AsDouble();
  return config;
}

EscortConfig EscortConfig::Load() {
  // Without a configuration manager the result is empty, and Find then gives null for any grade.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("escort/EscortConfig"));
}

}  // namespace ostrel
