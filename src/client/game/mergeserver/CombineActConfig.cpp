/*
 * Turns the event's JSON table into a plain struct and finds the row that belongs to a merged day.
 * Load takes the JSON from the config manager and passes it to FromJson, while both day lookups go
 * through one clamping helper. The pointers they return lead into the struct's own vectors, so
 * they last no longer than the config object they came from.
 */
#include "client/game/mergeserver/CombineActConfig.h"

#include <algorithm>

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

template <class T>
const T* RowOfDay(const std::vector<T>& rows, int day) {
  if (rows.empty()) return nullptr;
  // An empty list has to be gone by now, because std::clamp is undefined when its upper bound 0
  // lies below 1. With 7 rows, day 0 gives position 0, day 3 position 2 and day 9 position 6.
  const size_t position = static_cast<size_t>(std::clamp<int>(day, 1, static_cast<int>(rows.size())) - 1);
  return &rows[position];
}

}  // namespace

const std::vector<Json>* CombineActConfig::LoginRowOfDay(int day) const {
  return RowOfDay(loginGift, day);
}

const MergeDailyRechargeCfg* CombineActConfig::DailyRowOfDay(int day) const {
  return RowOfDay(dailyRecharge, day);
}

CombineActConfig CombineActConfig::FromJson(const Json& table) {
  CombineActConfig cfg;
  // Anything but an object yields the defaults with is_loaded false, which
  // MergeServerData::GetMergeCfg reports as null.
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  // Assigned only from a number, so a missing count stays distinct from a count of 0.
  if (table["ActDayCount"].IsNumber()) cfg.ActDayCount = table["ActDayCount"].AsInt();
  cfg.LoginGift = table["LoginGift"].AsInt(cfg.LoginGift);
  cfg.DailyRecharge = table["DailyRecharge"].AsInt(cfg.DailyRecharge);
  cfg.GiftShop = table["GiftShop"].AsInt(cfg.GiftShop);
  cfg.LimitShop = table["LimitShop"].AsInt(cfg.LimitShop);
  cfg.RechargeRank = table["RechargeRank"].AsInt(cfg.RechargeRank);
  for (const Json& day : table["loginGift"].Items()) cfg.loginGift.push_back(day.Items());
  for (const Json& row : table["dailyRecharge"].Items()) {
    cfg.dailyRecharge.push_back(
        {.czCount = row["czCount"].AsInt(), .yb = row["yb"].AsInt(), .award = row["award"].Items()});
  }
  for (const Json& row : table["rechargeRankAward"].Items())
    cfg.rechargeRankAward.push_back({.limitCount = row["limitCount"].AsInt(), .award = row["award"].Items()});
  for (const Json& row : table["limitShop"].Items()) cfg.limitShop.push_back(ShopGoodsRow::FromJson(row));
  cfg.refreshYb = table["refreshYb"].AsInt();
  cfg.hcCityAward = table["hcCityAward"].Items();
  cfg.shaChengAward = table["shaChengAward"].Items();
  cfg.dmkjAward = table["dmkjAward"].Items();
  return cfg;
}

CombineActConfig CombineActConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/CombineActConfig"));
}

}  // namespace ostrel
