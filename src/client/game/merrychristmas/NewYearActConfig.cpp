/*
 * Turns the event's JSON table into a NewYearActConfig, with the award entries kept as raw JSON.
 * Load fetches the table from ConfigManager and hands it to FromJson, which copies it section by
 * section with the help of Date and Tiers. While is_loaded is false, the other fields hold only
 * their defaults.
 */
#include "client/game/merrychristmas/NewYearActConfig.h"

#include "client/config/ConfigManager.h"
#include "engine/base/TableFlag.h"

#include <string>
#include <string_view>

namespace ostrel {
namespace {

std::vector<int> Date(const Json& record) {
  std::vector<int> date;
  for (const Json& part : record.Items()) date.push_back(part.AsInt());
  return date;
}

// The tier lists name their threshold differently, so the caller passes the key. A row without an
// index takes its place in the list, counted from 1: the third row gets 3.
std::vector<NewYearTier> Tiers(const Json& list, std::string_view threshold) {
  std::vector<NewYearTier> tiers;
  int position = 0;
  for (const Json& row : list.Items()) {
    ++position;
    tiers.push_back({.index = row["index"].AsInt(position),
                     .threshold = row[std::string(threshold)].AsInt(),
                     .awards = row["awards"].Items()});
  }
  return tiers;
}

}  // namespace

// Hidden prizes are kept too, because leaving one out would shift the positions that draw results
// count by.
std::vector<Json> NewYearActConfig::EggAwards() const {
  std::vector<Json> awards;
  for (const NewYearEggPrize& prize : hitEggs) awards.push_back(prize.award);
  return awards;
}

NewYearActConfig NewYearActConfig::FromJson(const Json& table) {
  NewYearActConfig cfg;
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  cfg.startTime = Date(table["startTime"]);
  cfg.endTime = Date(table["endTime"]);
  cfg.loginLevel = table["loginGift"]["nLevel"].AsInt();
  cfg.loginAwards = table["loginGift"]["awards"].Items();
  const Json eggs = table["hitEggs"];
  cfg.onceYb = eggs["onceYb"].AsInt();
  cfg.dayCount = eggs["dayCount"].AsInt();
  for (const Json& prize : eggs["list"].Items())
    cfg.hitEggs.push_back({.award = prize, .isClientShow = TableFlag(prize["isClientShow"])});
  const Json rank = table["ConsumeRank"];
  cfg.firstConsumeYb = rank["firstConsumeYb"].AsInt();
  cfg.firstAwards = rank["firstAwards"].Items();
  cfg.consumesAwards = Tiers(rank["consumesAwards"], "consumeYb");
  cfg.rechargeGift = Tiers(table["rechargeGift"], "rechargeYb");
  cfg.shopGift = Tiers(table["shopGift"], "price");
  cfg.flushMonAward = table["flushMonCfg"]["award"].Items();
  return cfg;
}

NewYearActConfig NewYearActConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/NewYearActConfig"));
}

}  // namespace ostrel
