/*
 * Reads the activity table's JSON into one struct per theme and maps a theme number to its
 * sub-table or its pictures. Load fetches the JSON, FromJson checks its shape, and ThemeFromJson
 * fills each theme in turn. Both lookups answer with null or nothing for an unknown theme, so
 * callers must test the result.
 */
#include "client/game/happyact/GroupBuyCompeteActCfg.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

// Tiers and slots keep the table's order, which matters because HappyActData finds both by
// position. Awards stay as raw Json.
HappyThemeCfg ThemeFromJson(const Json& theme) {
  HappyThemeCfg cfg;
  for (const Json& tier : theme["groupBuy"].Items()) {
    cfg.groupBuy.push_back({.buyCount = tier["buyCount"].AsInt(),
                            .discount = tier["discount"].AsDouble(),
                            .discountCost = tier["discountCost"].AsInt(),
                            .originalCost = tier["originalCost"].AsInt(),
                            .awards = tier["awards"].Items()});
  }
  const Json compete = theme["competeRank"];
  cfg.rankNeedConsume = compete["rankNeedConsume"].AsInt();
  for (const Json& slot : compete["rankAward"].Items()) {
    cfg.rankAward.push_back({.rank = slot["rank"].AsInt(),
                             .needConsume = slot["needConsume"].AsInt(),
                             .award = slot["award"].Items()});
  }
  return cfg;
}

}  // namespace

// The pointer leads into this object, so it must not outlive it.
const HappyThemeCfg* GroupBuyCompeteActCfg::Theme(int type) const {
  switch (type) {
    case WingType:
      return &Wing;
    case LingzhuType:
      return &Lingzhu;
    case LingfuType:
      return &Lingfu;
    default:
      return nullptr;
  }
}

GroupBuyCompeteActCfg GroupBuyCompeteActCfg::FromJson(const Json& table) {
  GroupBuyCompeteActCfg cfg;
  // Anything but an object gives empty themes with is_loaded still false.
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  cfg.Wing = ThemeFromJson(table["Wing"]);
  cfg.Lingzhu = ThemeFromJson(table["Lingzhu"]);
  cfg.Lingfu = ThemeFromJson(table["Lingfu"]);
  return cfg;
}

GroupBuyCompeteActCfg GroupBuyCompeteActCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/GroupBuyCompeteActCfg"));
}

// Needs no loaded table; theme 2, for example, gives race icon 90.
std::optional<HappyThemeLook> LookOfTheme(int theme) {
  switch (theme) {
    case GroupBuyCompeteActCfg::WingType:
      return HappyThemeLook{"happyact1", "007", "P_materials_athletics_back", 89};
    case GroupBuyCompeteActCfg::LingzhuType:
      return HappyThemeLook{"happyact2", "006", "P_materials_athletics_back_02", 90};
    case GroupBuyCompeteActCfg::LingfuType:
      return HappyThemeLook{"happyact3", "005", "P_materials_athletics_back_03", 91};
    default:
      return std::nullopt;
  }
}

}  // namespace ostrel
