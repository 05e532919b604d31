/*
 * Turns two server tables into plain structures: recycle bands with their experience per item
 * type, and a list of band names. The loaders fetch the JSON and hand it to parsers that need no
 * configuration manager. A null table gives an empty result in silence, while one of the wrong
 * shape is logged as well.
 */
#include "client/game/bag/RecycleTables.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

Json ServerTable(std::string_view path) {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(path) : Json();
}

std::optional<EquipRecycleRow> ReadRow(const Json& entry, int number) {
  if (!entry.IsArray() || !entry.At(0).IsNumber() || !entry.At(1).IsNumber() || !entry.At(2).IsArray()) {
    return std::nullopt;
  }
  EquipRecycleRow row{.row = number, .circle = entry.At(0).AsInt(), .level_cap = entry.At(1).AsInt()};
  for (const Json& exp : entry.At(2).Items()) {
    // One bad entry rejects the whole row: skipping it would move the later ones down a place and
    // give item types the experience of their neighbours.
    if (!exp.IsNumber()) return std::nullopt;
    row.exp_by_type.push_back(exp.AsInt64());
  }
  row.name_format = entry.At(3).AsString();
  if (const Json day = entry.At(4); !day.IsNull()) {
    if (!day.IsNumber()) return std::nullopt;
    row.open_day = day.AsInt();
  }
  return row;
}

}  // namespace

std::optional<int64_t> EquipRecycleRow::ExpOf(int type) const {
  // Types count from 1 and the list from 0, so type 3 reads exp_by_type[2]. Type 0 must stop here,
  // as its index would wrap round.
  if (type < 1 || static_cast<size_t>(type) > exp_by_type.size()) return std::nullopt;
  return exp_by_type[static_cast<size_t>(type) - 1];
}

EquipRecycleTable EquipRecycleTable::FromJson(const Json& config) {
  EquipRecycleTable table;
  const Json rows = config["expTable"];
  if (!rows.IsArray()) {
    if (!config.IsNull()) ErrorLog("[BagData] item/EquipRecycleConfig has no list expTable");
    return table;
  }
  int number = 0;
  for (const Json& entry : rows.Items()) {
    // Counted before parsing, so when row 2 is malformed the next row still gets number 3.
    ++number;
    if (std::optional<EquipRecycleRow> row = ReadRow(entry, number)) {
      table.rows.push_back(std::move(*row));
    } else {
      ErrorLog(fmt::format("[BagData] row {} of expTable of item/EquipRecycleConfig is malformed: {}", number,
                           entry.Dump()));
    }
  }
  return table;
}

EquipRecycleTable EquipRecycleTable::Load() {
  return FromJson(ServerTable("item/EquipRecycleConfig"));
}

std::vector<std::string> ReadEquipRecoveryNames(const Json& table) {
  std::vector<std::string> names;
  if (!table.IsArray()) {
    if (!table.IsNull()) ErrorLog("[BagData] item/EquipRecoveryCfg is no list of bands");
    return names;
  }
  for (const Json& band : table.Items()) names.push_back(band["name"].AsString());
  return names;
}

std::vector<std::string> LoadEquipRecoveryNames() {
  return ReadEquipRecoveryNames(ServerTable("item/EquipRecoveryCfg"));
}

}  // namespace ostrel
