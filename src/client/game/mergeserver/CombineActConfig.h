#pragma once

// The merged-server carnival's table, server/config/activity/CombineActConfig, as the client reads it: the
// number of merged days it lasts, the type numbers, the day rows of the login gift and the daily recharge,
// the recharge ranking's slots, the limited shop and the award lists the showcase pages draw.

#include <optional>
#include <vector>

#include "client/game/eventkit/EventShopPage.h"
#include "engine/base/Json.h"

namespace ostrel {

struct MergeDailyRechargeCfg {
  int czCount = 0;  // Ingots to recharge that day.
  int yb = 0;       // The worth the page shows.
  std::vector<Json> award;
};

struct RechargeRankSlotCfg {
  int limitCount = 0;  // The event total a role needs to take the slot.
  std::vector<Json> award;
};

struct CombineActConfig {
  std::optional<int> ActDayCount;  // Nothing when the table lacks it: the event never opens.
  int LoginGift = 1;
  int DailyRecharge = 2;
  int GiftShop = 3;
  int LimitShop = 5;
  int RechargeRank = 6;
  std::vector<std::vector<Json>> loginGift;  // Merged day d at position d - 1.
  std::vector<MergeDailyRechargeCfg> dailyRecharge;
  std::vector<RechargeRankSlotCfg> rechargeRankAward;
  std::vector<ShopGoodsRow> limitShop;
  int refreshYb = 0;
  std::vector<Json> hcCityAward;
  std::vector<Json> shaChengAward;
  std::vector<Json> dmkjAward;
  bool is_loaded = false;

  // The row of merged day `day`, clamped to the table (day 0 and below read day 1, days past the table its
  // last row); nothing for an empty list.
  const std::vector<Json>* LoginRowOfDay(int day) const;
  const MergeDailyRechargeCfg* DailyRowOfDay(int day) const;

  static CombineActConfig FromJson(const Json& table);
  static CombineActConfig Load();
};

}  // namespace ostrel
