#pragma once

// The second operating activity as the server reports it: one open flag and the end time of the whole event,
// and the latest block of each type (a newer block replaces the older one whole), over OperateActConfig. It
// counts the five red dots and places the consumption ranking's players on the ten ranks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/game/operatetwo/OperateActConfig.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A rank of the consumption ranking with the player placed on it, if any.
struct ConsumeRankRow {
  int rank = 0;
  const ConsumeRankRowCfg* cfg = nullptr;
  std::optional<OperateTwoSpender> roleInfo;
};

// A fashion-shop row with its purchases left (-1: no limit).
struct FashionMallRow {
  const FashionShopRowCfg* cfg = nullptr;
  int leftCount = -1;
};

class OperateActTwoData : public Singleton<OperateActTwoData> {
 public:
  // How many of an item the bag holds, bound and unbound together.
  using BagCount = std::function<int64_t(int item_id)>;

  explicit OperateActTwoData(OperateActConfig cfg = OperateActConfig::Load());

  const OperateActConfig& GetOperateCfg() const { return cfg_; }

  void SetOverTime(uint32_t end_time) { endTime = end_time; }
  // 1 opens, 0 closes, anything else leaves the flag.
  void SetIsOpen(int state);
  // The open getter: the last open flag, whatever the end time.
  bool GetIsOpen() const { return isOpen; }
  // Seconds to the end; below 0 after it, 0 before any state.
  double GetRemainTime() const;
  // Stores the blocks of the types the message carries.
  void SetInfo(const SCOperateTwoInfo& protocol);

  OperateTwoFlag GetLoginGiftFetchFlag() const;
  // 2 claimed, 1 claimable (today's recharge at the threshold), 0 not; nothing for a stored flag the server
  // never sends.
  std::optional<int> GetDailyRechargeDrawFlag() const;
  uint32_t GetTodayRechargeCount() const { return today_recharge_count; }

  int SetLoginRedCount() const;
  int SetRechargeRedCount() const;
  int IsSuccessionRechargeRemindRedDot() const;
  int SetConsumeRankCount() const;
  // The exchange rows whose every needed item the bag covers.
  int IsShowCollectBossRedDot(const BagCount& bag_count) const;
  // Whether any row of the exchange needs this item.
  bool IsCollectBossItem(int item_id) const;
  // The ids the exchange rows need, ascending, each once.
  const std::vector<int>& GetCollectBossItemIds() const { return collect_boss_ids_; }

  // The ten ranks with the server's players placed by threshold; nothing before any consumption block.
  std::optional<std::vector<ConsumeRankRow>> SetConsumeRankInfo() const;
  std::optional<uint8_t> GetCanGetState() const;
  int32_t GetConsumeRankCost() const { return ranking_ ? ranking_->countNum : 0; }

  void SetFashionLimitList(std::vector<int8_t> list) { fashionLeftList = std::move(list); }
  std::vector<FashionMallRow> SetFashionMallConfig() const;

  // The pack levels by pack (from 1; above the pack's levels: sold out); empty before any block.
  const std::vector<uint8_t>& GetProfusionBugList() const { return gift_levels_; }
  const std::vector<std::vector<GiftLevelCfg>>& GetProfusionBugFlagList() const { return cfg_.giftShop; }
  int GetProfusionSelectIndex() const { return profusion_select_index; }
  void setProfusionSelectIndex(int index) { profusion_select_index = index; }

  const std::vector<ConRechargeGradeCfg>& GetSuccessionRechargeCfg() const { return cfg_.conRecharge; }
  // The day flags of grade `grade` (from 1); empty when the server sent none.
  std::vector<uint8_t> GetRechargetDrawList(int grade) const;
  bool IsRechargetDraw(int grade) const;
  int32_t GetSuccessionRechargeCount() const { return charge_count; }

 private:
  OperateActConfig cfg_;
  bool isOpen = false;
  uint32_t endTime = 0;
  uint8_t login_gift_fetch_flag = static_cast<uint8_t>(OperateTwoFlag::CanDrawFlag);
  uint8_t daily_recharge_flag = static_cast<uint8_t>(OperateTwoFlag::CanDrawFlag);
  uint32_t today_recharge_count = 0;
  int32_t charge_count = 0;
  std::optional<std::vector<std::vector<uint8_t>>> continuous_;
  std::optional<OperateTwoRanking> ranking_;
  std::vector<uint8_t> gift_levels_;
  std::vector<int8_t> fashionLeftList;
  int profusion_select_index = 1;
  std::vector<int> collect_boss_ids_;
};

}  // namespace ostrel
