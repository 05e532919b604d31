#include "client/game/merrychristmas/NewYearActConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

std::vector<int> Date(const Json& record) {
  std::vector<int> date;
  for (const Json& part : record.Items()) date.push_back(part.AsInt());
  return date;
}

}  // namespace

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
    cfg.hitEggs.push_back({.award = prize, .isClientShow = prize["isClientShow"].AsBool()});
  return cfg;
}

NewYearActConfig NewYearActConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/NewYearActConfig"));
}

}  // namespace ostrel
