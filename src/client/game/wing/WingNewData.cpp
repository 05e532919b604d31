/*
 * Turns the wing configuration into a map from level to row and keeps it beside the level and
 * experience last received. The table is read once and moved into the data object, which
 * afterwards answers lookups by level.
 */
#include "client/game/wing/WingNewData.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

WingTable WingTable::Read(const Json& table) {
  WingTable wings;
  const std::vector<Json> levels = table["Levels"].Items();
  // The position in the array decides the level: index 0 is level 1. Skipped rows still use up
  // their number, so if the second of three is missing, the map holds levels 1 and 3.
  for (size_t i = 0; i < levels.size(); ++i) {
    const Json& row = levels[i];
    if (!row.IsObject()) continue;  // A level without a row has no configuration.
    if (!row["wingId"].IsNumber()) {
      ErrorLog("[WingNewData] wing level " + std::to_string(i + 1) + " has no wingId and is left out");
      continue;
    }
    wings.Levels[static_cast<int>(i) + 1] = {.wingId = row["wingId"].AsInt(),
                                             .attr = RoleData::ReadAttrList(row["attr"]),
                                             .star = row["star"].AsInt(),
                                             .times = row["times"].AsInt(),
                                             .material_id = row["materials"]["itemId"].AsInt(),
                                             .material_count = row["materials"]["count"].AsInt(),
                                             .money = row["money"].AsInt(),
                                             .wingname = row["wingname"].AsString()};
  }
  wings.initPro = RoleData::ReadAttrList(table["initPro"]);
  return wings;
}

WingTable WingTable::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("wing/Wounts"));
}

WingNewData::WingNewData(WingTable table)
    : Singleton(this, "WingData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      table_(std::move(table)) {}

WingNewData::~WingNewData() = default;

// Returns null for an unknown level or one without a row, level 0 included, so callers must check.
// The pointer refers into table_ and must not outlive this object.
const WingLevelCfg* WingNewData::getLevelConfig(std::optional<int> level) const {
  if (!level) return nullptr;
  const auto found = table_.Levels.find(*level);
  return found == table_.Levels.end() ? nullptr : &found->second;
}

}  // namespace ostrel
