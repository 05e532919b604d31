#pragma once

// The server revelry as the server reports it: one open state and the end time of the whole event, the
// latest online, single-recharge and accumulated-recharge blocks, and the discount gift on offer with its
// day, over SeverRevelryActConfig. It counts the four red dots and evaluates the online rows.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "client/game/serverrevelry/SeverRevelryActConfig.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// An online block as it arrived: the server's count and the device clock (Unix seconds) at its decoding.
struct RevelryOnlineBlock {
  int64_t onlineTime = 0;
  int64_t nowTime = 0;
  std::vector<uint8_t> flag_list;  // By row: 0 not claimed.
};

// The claim states of the recharge rows, with the event's recharge total for the accumulated one.
struct RevelryChargeBlock {
  int32_t total_charge_num = 0;
  std::vector<ServerRevelryFlag> data;
};

// An online row as the last evaluation saw it.
struct RevelryOnlineRowState {
  int index = 0;  // Its position from 1.
  const RevelryOnlineRow* cfg = nullptr;
  int64_t nowOnlineTime = 0;
  std::optional<uint8_t> flag;  // Nothing when the block carries none for it.
};

class ServerRevelryActData : public Singleton<ServerRevelryActData> {
 public:
  using BagCount = std::function<int64_t(int item_id)>;

  explicit ServerRevelryActData(SeverRevelryActConfig cfg = SeverRevelryActConfig::Load());

  const SeverRevelryActConfig& GetServerRevelryActCfg() const { return cfg_; }

  // The type a tab shows (0 for the monster tab and any other).
  static int ChargeClientToServerType(int tab_index);
  void SetCurServerActType(int tab_index) { cur_act_type = ChargeClientToServerType(tab_index); }
  int GetCurServerActType() const { return cur_act_type; }

  void SetOverTime(uint32_t end_time) { endTime = end_time; }
  uint32_t GetOverTime() const { return endTime; }
  // Seconds to the end; below 0 after it.
  double GetRemainTime() const;
  // 1 opens, 0 closes, anything else leaves the state.
  void SetIsOpen(int state);
  // The open getter: the last open state, whatever the end time.
  bool GetIsOpen() const { return isOpen; }

  void SetOnlineBlock(const OnlineRewardList& block, int64_t device_now);
  const std::optional<RevelryOnlineBlock>& GetOnlineBlock() const { return online_; }
  void SetChargeBlock(int type, RevelryChargeBlock block) { charge_blocks_[type] = std::move(block); }
  // Nothing while the type has no block.
  const RevelryChargeBlock* GetChargeBlock(int type) const;

  void SetRemindGroup(int key, int count) { remindGroup[key] = count; }
  int GetRemindGroup(int key) const;

  // The online rows at `device_now`, with the claimable count kept under the online tab; nothing without an
  // online block.
  std::optional<std::vector<RevelryOnlineRowState>> SortOnlineData(int64_t device_now);
  // The rows of the last evaluation, or a fresh one while there is none.
  std::optional<std::vector<RevelryOnlineRowState>> GetSortActivityOnlineList(int64_t device_now);
  int64_t GetTodayOnlineTime(int64_t device_now) const;

  // The exchange rows whose every need the bag covers.
  int IsShowCollectBossRedDot(const BagCount& bag_count) const;
  bool IsCollectBossItem(int item_id) const;
  // 1 when the block of the tab's type holds a claimable row.
  int ActChargeIsRemindByIndex(int tab_index) const;

  void SetDisCountIndex(int index) { discountIndex = index; }
  // Nothing before the first discount block.
  std::optional<int> GetDiscountIndex() const { return discountIndex; }
  void SetDisCountDay(int day) { discountDay = day; }
  int GetDisCountDay() const { return discountDay.value_or(1); }

 private:
  SeverRevelryActConfig cfg_;
  int cur_act_type = 1;
  uint32_t endTime = 0;
  bool isOpen = false;
  std::optional<RevelryOnlineBlock> online_;
  std::map<int, RevelryChargeBlock> charge_blocks_;
  std::map<int, int> remindGroup;
  std::optional<int> discountIndex;
  std::optional<int> discountDay;
  std::optional<std::vector<RevelryOnlineRowState>> sort_onlineList;
};

}  // namespace ostrel
