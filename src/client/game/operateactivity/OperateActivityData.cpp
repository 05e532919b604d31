/*
 * Keeps the latest state and blocks and joins them with the table into shop offers, recharge rows
 * and online rows. The two sort methods each build the rows, store their type's red-dot count and
 * keep a copy of the rows. The List getters answer from that copy. Storing a new block does not
 * renew it, so a sort has to run after SetInfo before the List getters show the change.
 */
#include "client/game/operateactivity/OperateActivityData.h"

#include <algorithm>

#include "client/game/common/ViewName.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"

namespace ostrel {
namespace {

// Without a time controller the time is 0, so any nonzero end time counts as still ahead.
double ServerMiniNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
}

}  // namespace

OperateActivityData::OperateActivityData(CommonActConfig cfg)
    : Singleton(this, "OperateActivityData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

void OperateActivityData::SetState(const SCCommonActStateInfo& protocol) {
  operateActivityEndTime = protocol.EndTime;
  // Whole: flags of an earlier, longer message would make the decoder wait for blocks never sent.
  operateActivityOpenList = protocol.OpenList;
}

void OperateActivityData::SetInfo(const SCCommonActInfo& protocol, int64_t device_now) {
  if (protocol.recharge) {
    recharge_ = OperateRechargeBlock{.recharge_count = protocol.recharge->recharge_count,
                                     .flag_list = protocol.recharge->flag_list};
  }
  if (protocol.shop) {
    shop_ = OperateShopBlock{.fresh_time = protocol.shop->fresh_time, .data_list = protocol.shop->data_list};
  }
  if (protocol.online) {
    // The server's online seconds are kept with the device time of their arrival. Later calls must
    // pass a time from the same device clock for the two to fit.
    online_ = OnlineBlock{.onlineTime = protocol.online->onlineTime,
                          .nowTime = device_now,
                          .flag_list = protocol.online->flag_list};
  }
}

// The end is exclusive: with an end time of 500 the event runs at 499 and no longer at 500.
bool OperateActivityData::IsRunning() const {
  return operateActivityEndTime != 0 && operateActivityEndTime - ServerMiniNow() > 0 &&
         !operateActivityOpenList.empty();
}

// Asking has a side effect, since a negative answer closes the event window. IsRunning gives the
// same answer without it.
bool OperateActivityData::GetOperateActivityIsOpen() const {
  if (IsRunning()) return true;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Close(ViewName::OperateActivityView);
  return false;
}

double OperateActivityData::GetRemainTime() const {
  return std::max(0.0, operateActivityEndTime - ServerMiniNow());
}

std::optional<std::vector<ShopOffer>> OperateActivityData::GetOperateActivityLimitShopData() const {
  // No block answers nothing, while a block without goods answers an empty list, so callers can
  // tell the two apart.
  if (!shop_) return std::nullopt;
  std::vector<ShopOffer> offers;
  for (const LimitShopRow& row : shop_->data_list) {
    offers.push_back({.index = row.index,
                      .count = row.count,
                      .shopIndex = row.shopIndex,
                      .item_data = GetOneLimitShopCfgByIndex(row.index)});
  }
  return offers;
}

// The first row wins if an index occurs twice. The pointer leads into cfg_ and is valid only as
// long as this object.
const ShopGoodsRow* OperateActivityData::GetOneLimitShopCfgByIndex(int index) const {
  const auto found = std::ranges::find(cfg_.limintTimeShop, index, &ShopGoodsRow::index);
  return found == cfg_.limintTimeShop.end() ? nullptr : &*found;
}

std::optional<uint32_t> OperateActivityData::GetChargeCount() const {
  if (!recharge_) return std::nullopt;
  return recharge_->recharge_count;
}

// With tiers of 100, 500 and 1000, a recharge of 600 and flags {1, 0}, tier 1 is claimed, tier 2
// is claimable and tier 3 has no flag, so it counts as unclaimed but not reached. The rows come
// out as 2, 3, 1 and the red-dot count is 1.
std::vector<OperateRechargeRow> OperateActivityData::GetSortActivityAddRecharge() {
  if (!recharge_) return sort_rechargeList.value_or(std::vector<OperateRechargeRow>{});
  std::vector<OperateRechargeRow> rows;
  int claimable = 0;
  for (size_t k = 0; k < cfg_.leijiReCharge.size(); ++k) {
    const RechargeTierCfg& tier = cfg_.leijiReCharge[k];
    const int flat = k < recharge_->flag_list.size() ? recharge_->flag_list[k] : 0;
    // A negative price is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number that no recharge reaches.
    const int can_get = recharge_->recharge_count >= static_cast<uint32_t>(std::max(tier.yb, 0)) ? 1 : 0;
    if (can_get == 1 && flat == 0) ++claimable;
    rows.push_back({.yb = tier.yb,
                    .award = tier.award,
                    .flat = flat,
                    .index = static_cast<int>(k) + 1,
                    .isCanGet = can_get});
  }
  // Indexes are unique, so no two rows tie and the order is fixed although the sort is not stable.
  std::ranges::sort(rows, [](const OperateRechargeRow& a, const OperateRechargeRow& b) {
    return a.flat != b.flat ? a.flat < b.flat : a.index < b.index;
  });
  SetRemindGroup(CommonActType::LeijiReCharge, claimable);
  sort_rechargeList = rows;
  return rows;
}

const std::vector<OperateRechargeRow>& OperateActivityData::GetSortActivityAddRechargeList() {
  if (!sort_rechargeList) GetSortActivityAddRecharge();
  // Without a block the sort keeps no rows, so an empty list is kept instead. From then on this
  // getter stays empty until GetSortActivityAddRecharge runs with a block.
  if (!sort_rechargeList) sort_rechargeList.emplace();
  return *sort_rechargeList;
}

// These rows depend on the time passed in as well as on the block, so the claimable count can grow
// between messages.
std::vector<OnlineStepRow> OperateActivityData::SortOnlineData(int64_t device_now) {
  if (!online_) return sort_onlineList.value_or(std::vector<OnlineStepRow>{});
  OnlineSteps steps = CountOnlineSteps(cfg_.onlineAward, *online_, device_now);
  SetRemindGroup(CommonActType::OnlineAward, steps.claimable);
  // Copied before the return moves the rows out; the other way round would keep an empty list.
  sort_onlineList = steps.rows;
  return std::move(steps.rows);
}

// The time only matters when no rows are kept yet; otherwise the last computation is answered,
// however old.
const std::vector<OnlineStepRow>& OperateActivityData::GetSortActivityOnlineList(int64_t device_now) {
  if (!sort_onlineList) SortOnlineData(device_now);
  if (!sort_onlineList) sort_onlineList.emplace();
  return *sort_onlineList;
}

int64_t OperateActivityData::GetTodayOnlineTime(int64_t device_now) const {
  return online_ ? online_->Clock().SecondsAt(device_now) : 0;
}

std::optional<uint8_t> OperateActivityData::OnlineFlag(int index) const {
  return online_ ? online_->Flag(index) : std::nullopt;
}

int OperateActivityData::GetRemindGroup(int type) const {
  // A lookup with find adds no entry, and a type not counted yet answers 0.
  const auto found = remindGroup.find(type);
  return found == remindGroup.end() ? 0 : found->second;
}

}  // namespace ostrel
