#pragma once

// The common operating activity as the server reports it: the end time, the open flags by sub-activity type
// (each state message replaces them whole), the latest block of each type (recharge, shop, online; a newer
// block of a type replaces the older one whole, and blocks stay while the game runs), the red-dot count of
// types 1 and 3, and the rows the window draws, over CommonActConfig.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/OnlineSteps.h"
#include "client/game/operateactivity/CommonActConfig.h"
#include "protocolcommon/records/ActivityBlocks.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCCommonActInfo;
struct SCCommonActStateInfo;

struct OperateRechargeBlock {
  uint32_t recharge_count = 0;
  std::vector<uint8_t> flag_list;  // Per tier: 0 not claimed.
};

struct OperateShopBlock {
  uint32_t fresh_time = 0;  // The next free refresh, server mini-time.
  std::vector<LimitShopRow> data_list;
};

// A recharge tier as the page draws it.
struct OperateRechargeRow {
  int yb = 0;
  std::vector<Json> award;
  int flat = 0;  // Its claimed flag; 0 when the block has none for it.
  int index = 0;
  int isCanGet = 0;  // 1 when the recharge reaches it.
};

class OperateActivityData : public Singleton<OperateActivityData> {
 public:
  explicit OperateActivityData(CommonActConfig cfg = CommonActConfig::Load());

  // Null when the table is absent.
  const CommonActConfig* GetOperateActivityCfg() const { return cfg_.is_loaded ? &cfg_ : nullptr; }

  void SetState(const SCCommonActStateInfo& protocol);
  // Stores the blocks the message carries, stamping an online block with `device_now`.
  void SetInfo(const SCCommonActInfo& protocol, int64_t device_now);

  // The open getter: whether the event runs now (an end time ahead and flags received). When it does not,
  // the event window is closed.
  bool GetOperateActivityIsOpen() const;
  bool IsRunning() const;
  uint32_t GetEndTime() const { return operateActivityEndTime; }
  double GetRemainTime() const;
  const std::vector<uint8_t>& GetOperateActivityOpenList() const { return operateActivityOpenList; }
  bool IsTypeOpen(int type) const { return IsFlaggedOpen(operateActivityOpenList, type); }

  const OperateRechargeBlock* GetRechargeBlock() const { return recharge_ ? &*recharge_ : nullptr; }
  const OperateShopBlock* GetShopBlock() const { return shop_ ? &*shop_ : nullptr; }
  const OnlineBlock* GetOnlineBlock() const { return online_ ? &*online_ : nullptr; }
  // The shop's goods each with its table row (null for an index the table lacks); nothing without a block.
  std::optional<std::vector<ShopOffer>> GetOperateActivityLimitShopData() const;
  const ShopGoodsRow* GetOneLimitShopCfgByIndex(int index) const;
  int GetLimitShopCost() const { return cfg_.refreshYb; }
  std::optional<uint32_t> GetChargeCount() const;

  // The recharge rows, unclaimed first and each group in tier order, computed now with the type-1 red dot;
  // the List form answers the last computation, computing once when there is none.
  std::vector<OperateRechargeRow> GetSortActivityAddRecharge();
  const std::vector<OperateRechargeRow>& GetSortActivityAddRechargeList();
  // The online rows in table order, likewise with the type-3 red dot.
  std::vector<OnlineStepRow> SortOnlineData(int64_t device_now);
  const std::vector<OnlineStepRow>& GetSortActivityOnlineList(int64_t device_now);
  // Today's online seconds; 0 without an online block.
  int64_t GetTodayOnlineTime(int64_t device_now) const;
  // The claimed flag of online tier `index` (from 1); nothing when the block has none for it.
  std::optional<uint8_t> OnlineFlag(int index) const;

  void SetRemindGroup(int type, int count) { remindGroup[type] = count; }
  int GetRemindGroup(int type) const;

 private:
  CommonActConfig cfg_;
  uint32_t operateActivityEndTime = 0;  // Server mini-time; 0: no event.
  std::vector<uint8_t> operateActivityOpenList;
  std::optional<OperateRechargeBlock> recharge_;
  std::optional<OperateShopBlock> shop_;
  std::optional<OnlineBlock> online_;
  std::map<int, int> remindGroup;
  std::optional<std::vector<OperateRechargeRow>> sort_rechargeList;
  std::optional<std::vector<OnlineStepRow>> sort_onlineList;
};

}  // namespace ostrel
