/*
 * Turns the celebration's JSON table into a QingdianActConfig. Load fetches the table from
 * ConfigManager and FromJson copies it field by field into a default-constructed struct. Prize
 * lists stay as raw Json, to be interpreted by whoever draws them.
 */
#include "client/game/celebrate/QingdianActConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {

std::vector<Json> QingdianActConfig::AllTowerAwards() const {
  std::vector<Json> all;
  // Floor order fixes the numbering: after a first floor of three prizes, the second floor's first
  // prize is number 4, at index 3.
  for (const std::vector<Json>& floor : consumeTower) all.insert(all.end(), floor.begin(), floor.end());
  return all;
}

QingdianActConfig QingdianActConfig::FromJson(const Json& table) {
  QingdianActConfig cfg;
  if (!table.IsObject()) return cfg;
  // Says that the table was an object, not that its fields were filled: an empty object sets it
  // too.
  cfg.is_loaded = true;
  // The struct's own default is passed as the fallback, so a table that leaves a type out keeps
  // the number given in the header.
  cfg.TurnTableType = table["TurnTableType"].AsInt(cfg.TurnTableType);
  cfg.ConsumeTowerType = table["ConsumeTowerType"].AsInt(cfg.ConsumeTowerType);
  cfg.ConsumeRankType = table["ConsumeRankType"].AsInt(cfg.ConsumeRankType);
  cfg.LimitShopType = table["LimitShopType"].AsInt(cfg.LimitShopType);
  cfg.OnlineAwardType = table["OnlineAwardType"].AsInt(cfg.OnlineAwardType);
  cfg.FlushMonsterType = table["FlushMonsterType"].AsInt(cfg.FlushMonsterType);
  const Json wheel = table["turnTable"];
  cfg.onceYb = wheel["onceYb"].AsInt();
  cfg.turnTableAwards = wheel["awards"].Items();
  cfg.onceTowerYb = table["onceTowerYb"].AsInt();
  cfg.manyTowerCount = table["manyTowerCount"].AsInt();
  for (const Json& floor : table["consumeTower"].Items()) cfg.consumeTower.push_back(floor["awards"].Items());
  const Json rank = table["ConsumeRank"];
  cfg.rankCount = rank["rankCount"].AsInt();
  for (const Json& limit : rank["ConsumeYbLimit"].Items()) cfg.ConsumeYbLimit.push_back(limit.AsInt());
  for (const Json& awards : rank["firstAwards"].Items()) cfg.firstAwards.push_back(awards.Items());
  // Counted from 1 as the fallback for a target without its own index: the second such target gets
  // 2. It advances for each target, numbered or not.
  int position = 0;
  for (const Json& target : rank["consumesAwards"].Items()) {
    ++position;
    cfg.consumesAwards.push_back({.index = target["index"].AsInt(position),
                                  .consumeYb = target["consumeYb"].AsInt(),
                                  .awards = target["awards"].Items()});
  }
  const Json shop = table["limintTimeShop"];
  cfg.refreshYb = shop["refreshYb"].AsInt();
  for (const Json& row : shop["list"].Items()) cfg.limintTimeShop.push_back(ShopGoodsRow::FromJson(row));
  for (const Json& step : table["onlineAward"].Items())
    cfg.onlineAward.push_back({.onlineTime = step["onlineTime"].AsInt(), .award = step["award"].Items()});
  cfg.flushMonAward = table["flushMonCfg"]["award"].Items();
  return cfg;
}

QingdianActConfig QingdianActConfig::Load() {
  // Without the manager the caller gets the defaults with is_loaded false, the same as for a table
  // that is not an object.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/QingdianActConfig"));
}

}  // namespace ostrel
