/*
 * Reads the synthesis table from the server configuration into nested maps: group, row key,
 * profession, then a list of recipes in table order. Load fetches the table and Read converts it,
 * dropping recipes that later arithmetic could not use.
 */
#include "client/game/eqcompose/EqComposeConfig.h"

#include "client/config/ConfigManager.h"
#include "client/config/JsonRows.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"

namespace ostrel {

// The pointer refers into this config and lasts only as long as it does; null means the group is
// not in the table.
const std::map<int, SynthesisRow>* EquipSynthesisConfig::Group(int group) const {
  const auto found = groups.find(group);
  return found == groups.end() ? nullptr : &found->second;
}

EquipSynthesisConfig EquipSynthesisConfig::Read(const Json& table) {
  EquipSynthesisConfig config;
  for (const auto& [group, rows] : NumberedRows(table)) {
    for (const auto& [key, row] : NumberedRows(rows)) {
      // The row is stored before its recipes are checked, so it stays in the group even if all of
      // them are dropped.
      SynthesisRow& read = config.groups[group][key];
      read = {
          .key = key, .type = row["type"].AsInt(), .id = row["id"].AsInt(), .name = row["name"].AsString()};
      // Left empty when the table has no such field, which keeps "not named" distinct from 0.
      if (row.Has("sex")) read.sex = row["sex"].AsInt();
      for (const auto& [prof, recipes] : NumberedRows(row["synthesis"])) {
        std::vector<SynthesisRecipe>& list = read.synthesis[prof];
        for (const Json& recipe : recipes.Items()) {
          const Json consume = recipe["consume"].At(0), award = recipe["award"];
          // Only the faulty recipe is skipped. The count check matters beyond reading:
          // EqComposeData divides by the consume count.
          if (consume["id"].AsInt() <= 0 || consume["count"].AsInt() <= 0 || award["id"].AsInt() <= 0) {
            ErrorLog("[EquipSynthesisConfig] a recipe of group", group, "row", key,
                     "names no material or result");
            continue;
          }
          // An award without a count gives one item.
          list.push_back({.openday = recipe["openday"].AsInt(),
                          .consume_id = consume["id"].AsInt(),
                          .consume_count = consume["count"].AsInt(),
                          .award_id = award["id"].AsInt(),
                          .award_count = award["count"].AsInt(1),
                          .award_bind = TableFlag(award["bind"]),
                          .item_eff = recipe["item_eff"].AsInt()});
        }
      }
    }
  }
  return config;
}

EquipSynthesisConfig EquipSynthesisConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig(PATH));
}

}  // namespace ostrel
