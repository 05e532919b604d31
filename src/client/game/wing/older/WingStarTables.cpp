/*
 * Parses the two server tables of the older wings into maps keyed by grade and star. Each Load
 * fetches its module by name and passes it to Read; with no configuration manager it returns an
 * empty table, so lookups in it find nothing. The map keys come from NumberedRows.
 */
#include "client/game/wing/older/WingStarTables.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"

namespace ostrel {
namespace {

std::vector<AttrEntry> ReadAttrs(const Json& list) {
  std::vector<AttrEntry> attrs;
  for (const Json& entry : list.Items()) {
    if (entry.IsObject())
      attrs.push_back({.type = entry["type"].AsInt(), .value = entry["value"].AsDouble()});
  }
  return attrs;
}

}  // namespace

SwingEquipConfig SwingEquipConfig::Read(const Json& table) {
  SwingEquipConfig config;
  for (const auto& [grade, row] : NumberedRows(table["SwingEquipTable"])) {
    // Checked before operator[] below, which would otherwise leave a default row with id 0 under
    // this grade.
    if (!row.IsObject()) continue;
    SwingEquipRow& read = config.SwingEquipTable[grade];
    read.id = row["id"].AsInt();
    read.appearance = row["appearance"].AsInt();
    read.consume_id = row["consume"]["id"].AsInt();
    for (const auto& [star, entry] : NumberedRows(row["startLv"])) read.startLv[star] = ReadNumbers(entry);
    read.maxStones = ReadNumbers(row["maxStones"]);
  }
  config.stones = ReadNumbers(table["stones"]);
  config.clearLevel = table["clearLevel"].AsInt();
  return config;
}

SwingEquipConfig SwingEquipConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerGlobal("wing/SwingEquipConfig", "SwingEquipConfig"));
}

SwingAttrsConfig SwingAttrsConfig::Read(const Json& table) {
  SwingAttrsConfig config;
  for (const auto& [grade, stars] : NumberedRows(table)) {
    // The nested maps are created on insertion, so a grade without stars gets no entry.
    for (const auto& [star, list] : NumberedRows(stars)) config.attrs[grade][star] = ReadAttrs(list);
  }
  return config;
}

SwingAttrsConfig SwingAttrsConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerGlobal("wing/SwingAttrsConfig", "SwingAttrsConfig"));
}

}  // namespace ostrel
