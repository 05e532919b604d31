/*
 * Maps the JSON table to typed structs in a single pass, with no check of the values against each
 * other. Load fetches the table from ConfigManager and FromJson does the mapping, so a config can
 * also be built from any Json value.
 */
#include "client/game/operatetwo/OperateActConfig.h"

#include "client/config/ConfigManager.h"

namespace ostrel {

OperateActConfig OperateActConfig::FromJson(const Json& table) {
  OperateActConfig cfg;
  // Anything but an object gives the defaults: is_loaded false, empty lists and the type numbers 1
  // to 9.
  if (!table.IsObject()) return cfg;
  cfg.is_loaded = true;
  // Each type number passes its own default as the fallback, so a table without LoginGiftType
  // leaves it at 1.
  cfg.LoginGiftType = table["LoginGiftType"].AsInt(cfg.LoginGiftType);
  cfg.DailyRechargeType = table["DailyRechargeType"].AsInt(cfg.DailyRechargeType);
  cfg.ConRechargeType = table["ConRechargeType"].AsInt(cfg.ConRechargeType);
  cfg.ConsumeRankType = table["ConsumeRankType"].AsInt(cfg.ConsumeRankType);
  cfg.FashionShopType = table["FashionShopType"].AsInt(cfg.FashionShopType);
  cfg.GiftShopType = table["GiftShopType"].AsInt(cfg.GiftShopType);
  cfg.BossJiziType = table["BossJiziType"].AsInt(cfg.BossJiziType);
  cfg.XunbaoType = table["XunbaoType"].AsInt(cfg.XunbaoType);
  cfg.FlushMonsterType = table["FlushMonsterType"].AsInt(cfg.FlushMonsterType);
  cfg.loginGift = table["loginGift"].Items();
  const Json daily = table["dailyRecharge"];
  cfg.dailyRecharge = {.limitCount = daily["limitCount"].AsInt64(),
                       .yaunbao = daily["yaunbao"].AsInt64(),
                       .awards = daily["awards"].Items()};
  // Grades and days are known only by position: day 3 of grade 2 ends up at
  // conRecharge[1].awards[2]. Reordering the table would change which reward belongs to which day.
  for (const Json& grade : table["conRecharge"].Items()) {
    ConRechargeGradeCfg& kept = cfg.conRecharge.emplace_back();
    kept.needRecharge = grade["needRecharge"].AsInt64();
    for (const Json& day : grade["awards"].Items()) kept.awards.push_back(day.Items());
  }
  // The participation reward lies one level deeper, under "awards", than the ranks, which stand in
  // "rankAward" in rank order.
  const Json consume = table["consumeRank"];
  cfg.consumeRank.needYb = consume["awards"]["needYb"].AsInt64();
  cfg.consumeRank.award = consume["awards"]["award"].Items();
  for (const Json& row : consume["rankAward"].Items())
    cfg.consumeRank.rankAward.push_back({.needYb = row["needYb"].AsInt64(), .award = row["award"].Items()});
  for (const Json& row : table["fashionShop"].Items()) {
    cfg.fashionShop.push_back(
        {.index = row["index"].AsInt(), .item = row["item"].Items(), .needYb = row["needYb"].AsInt64()});
  }
  // A pack is a bare array of levels without a number of its own, so empty packs are kept to hold
  // their position.
  for (const Json& pack : table["giftShop"].Items()) {
    std::vector<GiftLevelCfg>& levels = cfg.giftShop.emplace_back();
    for (const Json& level : pack.Items()) {
      levels.push_back({.originalYb = level["originalYb"].AsInt64(),
                        .needYb = level["needYb"].AsInt64(),
                        .awards = level["awards"].Items()});
    }
  }
  for (const Json& row : table["bossJizi"].Items()) {
    BossJiziRowCfg& kept = cfg.bossJizi.emplace_back();
    kept.index = row["index"].AsInt();
    kept.awardItem = row["awardItem"].Items();
    for (const Json& need : row["needItems"].Items())
      kept.needItems.push_back({.id = need["id"].AsInt(), .count = need["count"].AsInt64()});
  }
  cfg.flushMonAward = table["flushMonCfg"]["award"].Items();
  cfg.treasureShowCfg = table["treasureShowCfg"].Items();
  return cfg;
}

OperateActConfig OperateActConfig::Load() {
  // Without the manager the result has is_loaded false, just as when the table is absent.
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/OperateActConfig"));
}

}  // namespace ostrel
