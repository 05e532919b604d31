/*
 * Copies the activity's table into plain structs, tier by tier and row by row, in the table's
 * order.
 */
#include "client/game/operateactivity/CommonActConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {

CommonActConfig CommonActConfig::FromJson(const Json& table) {
  CommonActConfig cfg;
  // A table that is not an object leaves is_loaded false, and the data object then hands out no
  // table.
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  // Names differing only in the first letter's case are different keys: the capital one holds the
  // type number, the other the contents. The struct's own number is passed as the fallback.
  cfg.LeijiReCharge = table["LeijiReCharge"].AsInt(cfg.LeijiReCharge);
  cfg.LimintTimeShop = table["LimintTimeShop"].AsInt(cfg.LimintTimeShop);
  cfg.OnlineAward = table["OnlineAward"].AsInt(cfg.OnlineAward);
  cfg.OnTzcfFreshMon = table["OnTzcfFreshMon"].AsInt(cfg.OnTzcfFreshMon);
  for (const Json& tier : table["leijiReCharge"].Items())
    cfg.leijiReCharge.push_back({.yb = tier["yb"].AsInt(), .award = tier["award"].Items()});
  const Json shop = table["limintTimeShop"];
  cfg.refreshYb = shop["refreshYb"].AsInt();
  for (const Json& row : shop["list"].Items()) cfg.limintTimeShop.push_back(ShopGoodsRow::FromJson(row));
  for (const Json& tier : table["onlineAward"].Items())
    cfg.onlineAward.push_back({.onlineTime = tier["onlineTime"].AsInt(), .award = tier["award"].Items()});
  cfg.flushMonAward = table["flushMonCfg"]["award"].Items();
  return cfg;
}

CommonActConfig CommonActConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/CommonActConfig"));
}

}  // namespace ostrel
