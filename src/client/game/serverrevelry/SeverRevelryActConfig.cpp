/*
 * Turns the revelry's JSON table into typed rows for the pages. Load fetches the table and hands
 * it to FromJson, which needs nothing but the JSON itself. An absent table yields empty rows and
 * default type numbers, with is_loaded left false.
 */
#include "client/game/serverrevelry/SeverRevelryActConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

// Rows keep the table's order, which matters because gifts are looked up by position: discount
// index 1 reads the first row.
std::vector<RevelryYuanbaoRow> YuanbaoRows(const Json& rows) {
  std::vector<RevelryYuanbaoRow> kept;
  for (const Json& row : rows.Items())
    kept.push_back({.yuanbao = row["yuanbao"].AsInt64(), .awards = row["awards"].Items()});
  return kept;
}

}  // namespace

SeverRevelryActConfig SeverRevelryActConfig::FromJson(const Json& table) {
  SeverRevelryActConfig cfg;
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  // Each type number passes its own default as the fallback, so an absent MaxType stays 6.
  cfg.BossJiziType = table["BossJiziType"].AsInt(cfg.BossJiziType);
  cfg.OnlineAwardType = table["OnlineAwardType"].AsInt(cfg.OnlineAwardType);
  cfg.SingleRechargeType = table["SingleRechargeType"].AsInt(cfg.SingleRechargeType);
  cfg.LeijiRechargeType = table["LeijiRechargeType"].AsInt(cfg.LeijiRechargeType);
  cfg.DiscountGiftType = table["DiscountGiftType"].AsInt(cfg.DiscountGiftType);
  cfg.FlushMonsterType = table["FlushMonsterType"].AsInt(cfg.FlushMonsterType);
  cfg.MaxType = table["MaxType"].AsInt(cfg.MaxType);
  for (const Json& row : table["bossJizi"].Items()) {
    RevelryExchangeRow& kept = cfg.bossJizi.emplace_back();
    kept.index = row["index"].AsInt();
    kept.awardItem = row["awardItem"].Items();
    for (const Json& need : row["needItems"].Items())
      kept.needItems.push_back({.id = need["id"].AsInt(), .count = need["count"].AsInt64()});
  }
  for (const Json& row : table["onlineAward"].Items())
    cfg.onlineAward.push_back({.onlineTime = row["onlineTime"].AsInt64(), .award = row["award"].Items()});
  cfg.singleRecharge = YuanbaoRows(table["singleRecharge"]);
  cfg.leijiReCharge = YuanbaoRows(table["leijiReCharge"]);
  // A day with no gifts still adds an empty list. Skipping it would shift the later days, as day 3
  // is read at position 2.
  for (const Json& day : table["discountGift"].Items()) cfg.discountGift.push_back(YuanbaoRows(day));
  cfg.flushMonAward = table["flushMonCfg"]["award"].Items();
  return cfg;
}

SeverRevelryActConfig SeverRevelryActConfig::Load() {
  // Without a manager the caller gets the same result as for an absent table.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/SeverRevelryActConfig"));
}

}  // namespace ostrel
