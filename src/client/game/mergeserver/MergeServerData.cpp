/*
 * Holds the last state the server sent and combines it with the config table to answer the pages'
 * questions. SetInfo overwrites just the blocks present in a message, so a partial answer leaves
 * the others as they were. The merged day is read from OtherData at each call and is not stored
 * here, so the running check, the remaining time and the daily claim follow it without a new
 * message.
 */
#include "client/game/mergeserver/MergeServerData.h"

#include "client/game/common/TabIndex.h"
#include "client/game/eventkit/ThresholdPlacement.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;

}  // namespace

int MergeIndexType(int page_index) {
  if (page_index == TabIndex::merge_server_login) return MergeType::loginGift;
  if (page_index == TabIndex::merge_server_daily_charge) return MergeType::dailyCharge;
  if (page_index == TabIndex::merge_server_quick_buy) return MergeType::limitShop;
  if (page_index == TabIndex::merge_server_charge_rank) return MergeType::chargeRank;
  return MergeType::other;
}

MergeServerData::MergeServerData(CombineActConfig cfg)
    : Singleton(this, "MergeServerData"), cfg_(std::move(cfg)) {}

void MergeServerData::SetInfo(const SCCombineActInfo& protocol) {
  if (protocol.login_gift) login_gift_fetch_flag = *protocol.login_gift;
  if (protocol.daily_recharge) {
    daily_recharge_fetch_flag = protocol.daily_recharge->isFetch;
    today_recharge_count = protocol.daily_recharge->today_charge_count;
  }
  if (protocol.shop) {
    next_fresh_limit_shop_time = protocol.shop->fresh_time;
    limit_shop_list = protocol.shop->data_list;
    // Kept apart from the list, so that an empty offer sent by the server differs from a shop
    // block that has not arrived.
    has_shop_block_ = true;
  }
  if (protocol.ranking) recharge_rank_list = protocol.ranking->rank_list;
}

int MergeServerData::GetMergeServerDay() const {
  // Day 0 stands for an unknown day, and IsRunning treats it as not running.
  return OtherData::Instance != nullptr ? OtherData::Instance->GetCombindDays() : 0;
}

bool MergeServerData::IsRunning() const {
  const int day = GetMergeServerDay();
  return day > 0 && cfg_.ActDayCount.has_value() && day <= *cfg_.ActDayCount;
}

double MergeServerData::GetRemainTime(double server_now) const {
  // The server keeps its days in its own zone, so the day ends at its midnight, whatever the device's zone.
  const ServerCalendar at = ServerCalendar::At(static_cast<int64_t>(server_now));
  const int64_t into_day = at.hour * 3600 + at.minute * 60 + at.second;
  // With ActDayCount 7 on merged day 5 at 22:00:00, 7200 seconds are left of today and 2 more days
  // add 172800, which makes 180000. From the day after the last one the result is zero or
  // negative.
  const int64_t days_after = cfg_.ActDayCount.value_or(0) - GetMergeServerDay();
  return static_cast<double>(DAY - into_day + days_after * DAY);
}

double MergeServerData::GetRemainTime() const {
  return GetRemainTime(TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0);
}

MergeDrawFlag MergeServerData::GetDailyRechargeDrawFlag() const {
  // A claimed reward stays claimed whatever the amount or the day, so this test comes first.
  if (daily_recharge_fetch_flag == MergeDrawFlag::ArleadyDrawFlag) return MergeDrawFlag::ArleadyDrawFlag;
  if (daily_recharge_fetch_flag != MergeDrawFlag::CanDrawFlag) return MergeDrawFlag::NoCanDrawFlag;
  const int day = GetMergeServerDay();
  // The day is not clamped here, unlike in TodayDailyRecharge: past the table's end the page still
  // draws the last row, but nothing can be claimed.
  if (day < 1 || day > static_cast<int>(cfg_.dailyRecharge.size())) return MergeDrawFlag::NoCanDrawFlag;
  const MergeDailyRechargeCfg& row = cfg_.dailyRecharge[static_cast<size_t>(day - 1)];
  // The maximum with 0 comes before the cast, since a czCount of -1 would otherwise become
  // 4294967295 and could hardly be reached.
  return today_recharge_count >= static_cast<uint32_t>(std::max(row.czCount, 0))
             ? MergeDrawFlag::CanDrawFlag
             : MergeDrawFlag::NoCanDrawFlag;
}

const ShopGoodsRow* MergeServerData::GetOneLimitShopCfgByIndex(int index) const {
  for (const ShopGoodsRow& row : cfg_.limitShop) {
    // Matches the row's own index field, not its position in the table; the first match wins.
    if (row.index == index) return &row;
  }
  return nullptr;
}

std::optional<std::vector<ShopOffer>> MergeServerData::GetLimitShopOffers() const {
  if (!has_shop_block_) return std::nullopt;
  std::vector<ShopOffer> offers;
  for (const LimitShopRow& row : limit_shop_list) {
    const ShopGoodsRow* goods = GetOneLimitShopCfgByIndex(row.index);
    if (goods == nullptr) continue;
    offers.push_back(
        {.index = row.index, .count = row.count, .shopIndex = row.shopIndex, .item_data = goods});
  }
  return offers;
}

std::vector<MergeRankRow> MergeServerData::GetRankRows() const {
  std::vector<MergeRankRow> rows;
  // Gives, for each slot, the position of its role in recharge_rank_list or nothing. Totals of
  // 6000 and 900 against minimums of 5000, 1000 and 500 fill the first and third slots and leave
  // the second empty.
  const std::vector<std::optional<size_t>> placed = PlaceByThreshold(
      recharge_rank_list, cfg_.rechargeRankAward, Placement::FirstUntakenPerSlot,
      [](const CombineRecharger& role) { return static_cast<int64_t>(role.yb); },
      [](const RechargeRankSlotCfg& slot) { return static_cast<int64_t>(slot.limitCount); });
  for (size_t slot = 0; slot < cfg_.rechargeRankAward.size(); ++slot) {
    // The slot pointer leads into cfg_, so a row must not outlive this object; the role is copied.
    MergeRankRow row{.rank = static_cast<int>(slot + 1), .slot = &cfg_.rechargeRankAward[slot]};
    if (placed[slot]) row.role = recharge_rank_list[*placed[slot]];
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace ostrel
