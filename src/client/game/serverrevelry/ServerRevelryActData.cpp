/*
 * Keeps what the messages brought and works out from it, the config rows, the bag and the device
 * clock what the tabs and red dots show. Evaluating the online rows also stores their claimable
 * count and the rows themselves, so later readers get that result until the next evaluation.
 * Charge blocks are kept per server type, and tabs reach them through the tab-to-type mapping.
 */
#include "client/game/serverrevelry/ServerRevelryActData.h"

#include <algorithm>

#include "client/game/common/TabIndex.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {

ServerRevelryActData::ServerRevelryActData(SeverRevelryActConfig cfg)
    : Singleton(this, "ServerRevelryActData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

int ServerRevelryActData::ChargeClientToServerType(int tab_index) {
  using namespace TabIndex;
  using namespace ServerRevelryActType;
  if (tab_index == server_revelry_collect_boss) return BossJiziType;
  if (tab_index == server_revelry_online_polite) return OnlineAwardType;
  if (tab_index == server_revelry_alone_charge) return SingleRechargeType;
  if (tab_index == server_revelry_total_charge) return LeijiRechargeType;
  return 0;
}

// Without a TimeCtrl the clock counts as 0, so the whole end time comes back as time left.
double ServerRevelryActData::GetRemainTime() const {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
  return static_cast<double>(endTime) - now;
}

void ServerRevelryActData::SetIsOpen(int state) {
  if (state == 0 || state == 1) isOpen = state == 1;
}

// The rows kept by SortOnlineData are left alone; it has to run again before
// GetSortActivityOnlineList returns the new flags.
void ServerRevelryActData::SetOnlineBlock(const OnlineRewardList& block, int64_t device_now) {
  online_ =
      RevelryOnlineBlock{.onlineTime = block.onlineTime, .nowTime = device_now, .flag_list = block.flag_list};
}

const RevelryChargeBlock* ServerRevelryActData::GetChargeBlock(int type) const {
  const auto found = charge_blocks_.find(type);
  return found == charge_blocks_.end() ? nullptr : &found->second;
}

int ServerRevelryActData::GetRemindGroup(int key) const {
  const auto found = remindGroup.find(key);
  return found == remindGroup.end() ? 0 : found->second;
}

// With 600 seconds online and rows at 300 (flag 0), 600 (flag 1) and 900 (flag 0), the claimable
// count is 1. Each row's cfg points into cfg_, so the rows must not outlive this object.
std::optional<std::vector<RevelryOnlineRowState>> ServerRevelryActData::SortOnlineData(int64_t device_now) {
  if (!online_) return std::nullopt;
  const int64_t online_now = GetTodayOnlineTime(device_now);
  std::vector<RevelryOnlineRowState> rows;
  int claimable = 0;
  for (size_t k = 0; k < cfg_.onlineAward.size(); ++k) {
    RevelryOnlineRowState& row = rows.emplace_back();
    row.index = static_cast<int>(k + 1);
    row.cfg = &cfg_.onlineAward[k];
    row.nowOnlineTime = online_now;
    // A row past the end of the flag list keeps an empty flag, which does not equal 0 and so is
    // not counted.
    if (k < online_->flag_list.size()) row.flag = online_->flag_list[k];
    if (row.cfg->onlineTime <= online_now && row.flag == 0) ++claimable;
  }
  SetRemindGroup(TabIndex::server_revelry_online_polite, claimable);
  sort_onlineList = rows;
  return rows;
}

std::optional<std::vector<RevelryOnlineRowState>> ServerRevelryActData::GetSortActivityOnlineList(
    int64_t device_now) {
  if (sort_onlineList) return sort_onlineList;
  return SortOnlineData(device_now);
}

// A block of 100 seconds taken at device time 1000 gives 130 at 1030.
int64_t ServerRevelryActData::GetTodayOnlineTime(int64_t device_now) const {
  if (!online_) return 0;
  // A device clock set back since the block counts no time back.
  return online_->onlineTime + std::max<int64_t>(device_now - online_->nowTime, 0);
}

// Each row is tested against the whole bag, so two rows needing the same item both count even if
// it suffices for one.
int ServerRevelryActData::IsShowCollectBossRedDot(const BagCount& bag_count) const {
  return static_cast<int>(std::ranges::count_if(cfg_.bossJizi, [&](const RevelryExchangeRow& row) {
    return std::ranges::all_of(row.needItems,
                               [&](const RevelryNeedItem& need) { return bag_count(need.id) >= need.count; });
  }));
}

bool ServerRevelryActData::IsCollectBossItem(int item_id) const {
  return std::ranges::any_of(cfg_.bossJizi, [item_id](const RevelryExchangeRow& row) {
    return std::ranges::any_of(row.needItems,
                               [item_id](const RevelryNeedItem& need) { return need.id == item_id; });
  });
}

int ServerRevelryActData::ActChargeIsRemindByIndex(int tab_index) const {
  const RevelryChargeBlock* block = GetChargeBlock(ChargeClientToServerType(tab_index));
  if (block == nullptr) return 0;
  return std::ranges::find(block->data, ServerRevelryFlag::CanDrawFlag) != block->data.end() ? 1 : 0;
}

}  // namespace ostrel
