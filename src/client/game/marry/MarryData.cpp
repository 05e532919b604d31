/*
 * Reads the LevelMarry rows into a map keyed by grade and answers lookups in it. Load fetches the
 * table, FromJson checks and converts its rows, and MarryData keeps the result unchanged for its
 * lifetime. With no ConfigManager the map is empty and lookups find nothing.
 */
#include "client/game/marry/MarryData.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {

MarrySystemConfig MarrySystemConfig::FromJson(const Json& table) {
  MarrySystemConfig config;
  int position = 0;
  for (const Json& row : table["LevelMarry"].Items()) {
    ++position;
    // A row that gives no grade takes its place in the table, so an unmarked second row becomes
    // grade 2.
    MarryGrade grade{.grade = row["grade"].AsInt(position),
                     .name = row["name"].AsString(),
                     .titleId = row["titleId"].AsInt()};
    if (grade.grade != 1 && grade.grade != 2) {
      ErrorLog(fmt::format("MarrySystemConfig: LevelMarry row {} has no grade 1 or 2; left out", position));
      continue;
    }
    for (const Json& award : row["showaward"].Items()) {
      grade.showaward.push_back({.item_id = award["id"].AsInt(),
                                 .num = award["count"].AsInt(1),
                                 .is_bind = TableFlag(award["bind"], true)});
    }
    // When two rows share a grade, the later one replaces the earlier.
    config.LevelMarry[grade.grade] = std::move(grade);
  }
  return config;
}

MarrySystemConfig MarrySystemConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("marry/MarrySystemConfig"));
}

MarryData::MarryData(MarrySystemConfig config) : Singleton(this, "MarryData"), config_(std::move(config)) {}

const MarryGrade* MarryData::GetOneMarryConfig(int grade) const {
  const auto found = config_.LevelMarry.find(grade);
  // The pointer leads into config_, so it must not outlive this object.
  return found == config_.LevelMarry.end() ? nullptr : &found->second;
}

}  // namespace ostrel
