#pragma once

// The merged-server carnival as the server reports it: the login gift's and the daily recharge's claim
// states, today's recharge, the limited shop's offer and next free refresh, and the recharge ranking; each
// block replaces its fields when a message carries it, and nothing clears them. The event runs on merged
// days 1 to the table's ActDayCount and ends at the server's midnight closing its last day.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/game/eventkit/EventShopPage.h"
#include "client/game/mergeserver/CombineActConfig.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The carnival's sub-activities, numbered as the table and the messages number them.
namespace MergeType {
inline constexpr int other = 0;  // Every type.
inline constexpr int loginGift = 1;
inline constexpr int dailyCharge = 2;
inline constexpr int giftShop = 3;
inline constexpr int limitShop = 5;
inline constexpr int chargeRank = 6;
}  // namespace MergeType

// The sub-activity of each page of the window (the showcases have none); carried for completeness.
int MergeIndexType(int page_index);

// A recharge ranking slot as the rank page draws it: the slot's table row and the role placed in it.
struct MergeRankRow {
  int rank = 0;
  const RechargeRankSlotCfg* slot = nullptr;
  std::optional<CombineRecharger> role;
};

class MergeServerData : public Singleton<MergeServerData> {
 public:
  explicit MergeServerData(CombineActConfig cfg = CombineActConfig::Load());

  const CombineActConfig* GetMergeCfg() const { return cfg_.is_loaded ? &cfg_ : nullptr; }
  // Stores the blocks the message carries.
  void SetInfo(const SCCombineActInfo& protocol);

  int GetMergeServerDay() const;
  // Whether merged day 1 to ActDayCount runs.
  bool IsRunning() const;
  // Seconds to the server's midnight that closes merged day ActDayCount, `server_now` in Unix seconds.
  double GetRemainTime(double server_now) const;
  double GetRemainTime() const;

  MergeDrawFlag GetLoginGiftFetchFlag() const { return login_gift_fetch_flag; }
  MergeDrawFlag GetDailyRechargeFetchFlag() const { return daily_recharge_fetch_flag; }
  // The server's flag checked against today's row: claimable only when today's recharge reaches its czCount.
  MergeDrawFlag GetDailyRechargeDrawFlag() const;
  uint32_t GetTodayRechargeCount() const { return today_recharge_count; }

  const std::vector<LimitShopRow>& GetLimitShopList() const { return limit_shop_list; }
  uint32_t GetLimitShopRefreshTime() const { return next_fresh_limit_shop_time; }
  bool HasShopBlock() const { return has_shop_block_; }
  int GetLimitShopCost() const { return cfg_.refreshYb; }
  const ShopGoodsRow* GetOneLimitShopCfgByIndex(int index) const;
  // The offer with each table row (goods the table lacks are left out); nothing without a shop block.
  std::optional<std::vector<ShopOffer>> GetLimitShopOffers() const;

  const std::vector<CombineRecharger>& GetRechargeRankList() const { return recharge_rank_list; }
  // One row per slot: each takes the first role not yet placed whose total reaches its minimum.
  std::vector<MergeRankRow> GetRankRows() const;

  // The day's rows, clamped to the table.
  const std::vector<Json>* TodayLoginGift() const { return cfg_.LoginRowOfDay(GetMergeServerDay()); }
  const MergeDailyRechargeCfg* TodayDailyRecharge() const { return cfg_.DailyRowOfDay(GetMergeServerDay()); }

 private:
  CombineActConfig cfg_;
  MergeDrawFlag login_gift_fetch_flag = MergeDrawFlag::NoCanDrawFlag;
  MergeDrawFlag daily_recharge_fetch_flag = MergeDrawFlag::NoCanDrawFlag;
  uint32_t today_recharge_count = 0;
  std::vector<LimitShopRow> limit_shop_list;
  uint32_t next_fresh_limit_shop_time = 0;
  bool has_shop_block_ = false;
  std::vector<CombineRecharger> recharge_rank_list;
};

}  // namespace ostrel
