/*
 * Reads the places a role can teleport to from a JSON table into numbered groups, then lays a
 * group out as rows of two. `FromJson` drops a group without a place list but keeps counting, so
 * the numbers of later groups hold. `GetGroup` hands out a pointer into the table, good only while
 * the table lives, and `ChangeConfigTable` copies the places out of it.
 */
#include "client/game/teleport/TeleportTable.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

TeleportTable TeleportTable::FromJson(const Json& table) {
  TeleportTable result;
  if (!table.IsArray()) {
    if (!table.IsNull()) ErrorLog("the teleport table is not a list of groups");
    return result;
  }
  const std::vector<Json> groups = table.Items();
  for (size_t group = 0; group < groups.size(); ++group) {
    if (!groups[group]["scenes"].IsArray()) {
      ErrorLog("the teleport table's group", group + 1, "has no list of places");
      continue;
    }
    // The entry is made even for an empty list, so `GetGroup` gives null for a skipped group but
    // an empty list for this one.
    std::vector<TeleportDest>& places = result.groups_[static_cast<int>(group) + 1];
    for (const Json& place : groups[group]["scenes"].Items()) {
      places.push_back({.level = place["level"].AsInt(),
                        .circle = place["circle"].AsInt(),
                        .title = place["title"].AsString()});
    }
  }
  return result;
}

TeleportTable TeleportTable::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("npc/NpcTeleportConfig"));
}

const std::vector<TeleportDest>* TeleportTable::GetGroup(int teleport_type) const {
  const auto found = groups_.find(teleport_type);
  return found != groups_.end() ? &found->second : nullptr;
}

std::vector<TeleportRow> ChangeConfigTable(const std::vector<TeleportDest>* config, int teleport_type) {
  std::vector<TeleportRow> rows;
  if (config == nullptr) return rows;
  for (size_t i = 0; i < config->size(); i += 2) {
    // Five places give rows with `first_index` 1, 3 and 5, the last without a second place.
    TeleportRow& row = rows.emplace_back(TeleportRow{
        .teleport_type = teleport_type, .first_index = static_cast<int>(i) + 1, .first = (*config)[i]});
    if (i + 1 < config->size()) row.second = (*config)[i + 1];
  }
  return rows;
}

}  // namespace ostrel
