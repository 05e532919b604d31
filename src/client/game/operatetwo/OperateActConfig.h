#pragma once

// The second operating activity's table, server/config/activity/OperateActConfig, as the client reads it: the
// type numbers of the nine sub-activities and the blocks of the pages. The rank names serve the server.

#include <cstdint>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct DailyRechargeCfg {
  int64_t limitCount = 0;  // Today's recharge that makes the reward claimable.
  int64_t yaunbao = 0;     // The worth shown for the reward.
  std::vector<Json> awards;
};

struct ConRechargeGradeCfg {
  int64_t needRecharge = 0;               // Ingots a day.
  std::vector<std::vector<Json>> awards;  // By day from 1 at position 0.
};

struct ConsumeRankRowCfg {
  int64_t needYb = 0;
  std::vector<Json> award;
};

struct ConsumeRankCfg {
  int64_t needYb = 0;  // The participation reward's consumption.
  std::vector<Json> award;
  std::vector<ConsumeRankRowCfg> rankAward;  // Rank k at position k - 1.
};

struct FashionShopRowCfg {
  int index = 0;
  std::vector<Json> item;
  int64_t needYb = 0;
};

struct GiftLevelCfg {
  int64_t originalYb = 0;
  int64_t needYb = 0;
  std::vector<Json> awards;
};

struct BossNeedItem {
  int id = 0;
  int64_t count = 0;
};

struct BossJiziRowCfg {
  int index = 0;
  std::vector<Json> awardItem;
  std::vector<BossNeedItem> needItems;
};

struct OperateActConfig {
  int LoginGiftType = 1;
  int DailyRechargeType = 2;
  int ConRechargeType = 3;
  int ConsumeRankType = 4;
  int FashionShopType = 5;
  int GiftShopType = 6;
  int BossJiziType = 7;
  int XunbaoType = 8;
  int FlushMonsterType = 9;
  std::vector<Json> loginGift;
  DailyRechargeCfg dailyRecharge;
  std::vector<ConRechargeGradeCfg> conRecharge;
  ConsumeRankCfg consumeRank;
  std::vector<FashionShopRowCfg> fashionShop;
  std::vector<std::vector<GiftLevelCfg>> giftShop;  // By pack, its levels in order.
  std::vector<BossJiziRowCfg> bossJizi;
  std::vector<Json> flushMonAward;
  std::vector<Json> treasureShowCfg;
  bool is_loaded = false;  // False when the table is absent.

  static OperateActConfig FromJson(const Json& table);
  static OperateActConfig Load();
};

}  // namespace ostrel
