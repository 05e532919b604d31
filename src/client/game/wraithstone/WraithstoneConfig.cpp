/*
 * Turns four JSON tables into the plain rows of a WraithstoneConfig. Load fetches the tables by
 * path and passes them to Read, which does all the parsing and depends on no manager, so it works
 * on whatever Json it is given.
 */
#include "client/game/wraithstone/WraithstoneConfig.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

std::vector<AttrEntry> ReadAttrList(const Json& list) {
  std::vector<AttrEntry> attrs;
  for (const Json& entry : list.Items()) {
    attrs.push_back({.type = entry["type"].AsInt(), .value = entry["value"].AsDouble()});
  }
  return attrs;
}

// The pointer refers into the stones map, so it must not outlive this config.
const WraithstoneStone* WraithstoneConfig::Stone(int item_id) const {
  const auto found = stones.find(item_id);
  return found == stones.end() ? nullptr : &found->second;
}

WraithstoneConfig WraithstoneConfig::Read(const Json& diamond_config, const Json& stone_list,
                                          const Json& buy_list, const Json& base_att) {
  WraithstoneConfig config;
  for (const auto& [index, row] : NumberedRows(diamond_config["openHoleConds"])) {
    config.open_floor[index] = row["towerFloor"].AsInt();
  }
  for (const auto& [tier, row] : NumberedRows(diamond_config["deriveConfig"])) {
    // Tier k has to land at [k - 1]. With rows 1, 2 and 4, the third pass finds 4 where 3 is due
    // and stops, keeping two tiers.
    if (tier != static_cast<int>(config.derive.size()) + 1) {
      ErrorLog("[WraithstoneConfig] deriveConfig skips a tier before", tier);
      break;
    }
    config.derive.push_back(
        {.level = row["level"].AsInt(), .count = row["count"].AsInt(), .prop = ReadAttrList(row["prop"])});
  }
  for (const auto& member : stone_list.Members()) {
    // Item ids are member names, hence text; a name that is not a positive number costs only its
    // own row.
    const std::optional<double> id = Json(member.first).ToNumber();
    if (!id || *id <= 0) {
      ErrorLog("[WraithstoneConfig] a stone row names no item:", member.first);
      continue;
    }
    config.stones[static_cast<int>(*id)] = {.level = member.second["level"].AsInt(),
                                            .type = member.second["type"].AsInt(),
                                            .staitcAttrs = ReadAttrList(member.second["staitcAttrs"])};
  }
  for (const Json& id : buy_list.Items()) {
    // Entries of 0 or below are dropped without a log line; the others keep their order.
    if (id.AsInt() > 0) config.buy_list.push_back(id.AsInt());
  }
  for (const auto& [index, row] : NumberedRows(base_att)) config.base_att.push_back(ReadAttrList(row));
  return config;
}

WraithstoneConfig WraithstoneConfig::Load() {
  // Without a manager the result is an empty config, so lookups find nothing.
  if (ConfigManager::Instance == nullptr) return {};
  ConfigManager& configs = *ConfigManager::Instance;
  return Read(configs.GetServerConfig(DIAMOND_CONFIG_PATH), configs.GetServerConfig(STONE_LIST_PATH),
              configs.GetServerConfig(BUY_LIST_PATH), configs.GetServerConfig(BASE_ATT_PATH));
}

}  // namespace ostrel
