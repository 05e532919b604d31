/*
 * Reads the two hero tables from configuration JSON into typed rows and looks them up by a level
 * that starts at 1. Load fetches the table and hands it to Read, which copies the rows in table
 * order, and At indexes by that order without looking at a row's own level field. With no
 * configuration manager Load returns an empty table: maxlev is 0 and At has nothing for any level.
 */
#include "client/game/zhanjiang/HeroTables.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

template <class Row>
std::optional<Row> RowAt(const std::vector<Row>& rows, int level) {
  // The lower bound is tested first, so the cast never sees a negative level. With 3 rows, level 3
  // gives index 2, while levels 0 and 4 give nothing.
  if (level < 1 || static_cast<size_t>(level) > rows.size()) return std::nullopt;
  return rows[static_cast<size_t>(level) - 1];
}

}  // namespace

std::optional<HeroListConfig::Row> HeroListConfig::At(int level) const {
  return RowAt(upgradecfg, level);
}

HeroListConfig HeroListConfig::Read(const Json& table) {
  HeroListConfig config{.maxlev = table["maxlev"].AsInt(), .actorLV = table["actorLV"].AsInt()};
  for (const Json& row : table["upgradecfg"].Items()) {
    config.upgradecfg.push_back(
        {.currid = row["currid"].AsInt(), .nextid = row["nextid"].AsInt(), .value = row["value"].AsInt64()});
  }
  return config;
}

HeroListConfig HeroListConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerGlobal("ActorEvent/HeroEventCfg", "HeroListConfig"));
}

std::optional<HeroExerciseCfg::Row> HeroExerciseCfg::At(int level) const {
  return RowAt(upgradecfg, level);
}

HeroExerciseCfg HeroExerciseCfg::Read(const Json& table) {
  HeroExerciseCfg config{.maxlev = table["maxlev"].AsInt()};
  for (const Json& row : table["upgradecfg"].Items()) {
    // The reference stays valid through the inner loop, which grows this row's Attrs and not
    // upgradecfg.
    Row& read =
        config.upgradecfg.emplace_back(Row{.leve = row["leve"].AsInt(), .mana = row["mana"].AsInt64()});
    for (const Json& attr : row["Attrs"].Items())
      read.Attrs.push_back({.type = attr["type"].AsInt(), .value = attr["value"].AsDouble()});
  }
  return config;
}

HeroExerciseCfg HeroExerciseCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerGlobal("ActorEvent/HeroExerciseCfg", "HeroExerciseCfg"));
}

}  // namespace ostrel
