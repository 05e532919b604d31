/*
 * Holds the latest blocks received for the event and joins them with the config when a page or a
 * red dot asks. SetInfo replaces only the parts that the message's type covers, and the counts are
 * worked out at each call, so there is no cached result to refresh. Blocks not yet received are
 * empty optionals, which the getters turn into nullopt, 0 or an empty list. The rows handed out
 * point into cfg_ and must not outlive this object.
 */
#include "client/game/operatetwo/OperateActTwoData.h"

#include <algorithm>

#include "client/game/eventkit/ThresholdPlacement.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {

// Gathers the ids of all exchange rows, sorted and each kept once: needs of 7, 3 and 7 become 3,
// 7. IsCollectBossItem and the controller's bag count search this list by halves and rely on that
// order.
OperateActTwoData::OperateActTwoData(OperateActConfig cfg)
    : Singleton(this, "OperateActTwoData"), cfg_(std::move(cfg)) {
  for (const BossJiziRowCfg& row : cfg_.bossJizi) {
    for (const BossNeedItem& need : row.needItems) collect_boss_ids_.push_back(need.id);
  }
  std::ranges::sort(collect_boss_ids_);
  const auto repeated = std::ranges::unique(collect_boss_ids_);
  collect_boss_ids_.erase(repeated.begin(), repeated.end());
}

// Any state other than 0 or 1 leaves the flag as it was.
void OperateActTwoData::SetIsOpen(int state) {
  if (state == 1) isOpen = true;
  if (state == 0) isOpen = false;
}

double OperateActTwoData::GetRemainTime() const {
  // An end time of 0 means that none is set. Otherwise the result is not clamped, so it turns
  // negative after the end: an end of 1000 at time 1040 gives -40.
  if (endTime == 0) return 0;
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
  return endTime - now;
}

void OperateActTwoData::SetInfo(const SCOperateTwoInfo& protocol) {
  const int type = protocol.actType;
  if (Covers(type, cfg_.LoginGiftType)) login_gift_fetch_flag = static_cast<uint8_t>(protocol.lgType);
  if (Covers(type, cfg_.DailyRechargeType)) {
    daily_recharge_flag = static_cast<uint8_t>(protocol.drType);
    today_recharge_count = protocol.today_charge_count;
  }
  if (Covers(type, cfg_.ConRechargeType)) {
    charge_count = protocol.charge_count;
    std::vector<std::vector<uint8_t>> grades;
    if (protocol.continuous) {
      for (const RechargeDays& grade : protocol.continuous->grades) {
        std::vector<uint8_t>& days = grades.emplace_back();
        for (const ContinueRechargeDrawType day : grade.days) days.push_back(static_cast<uint8_t>(day));
      }
    }
    // Assigned even if the message has no such block, which leaves a list without grades. The
    // ranking and the shops below keep their last block in that case.
    continuous_ = std::move(grades);
  }
  if (Covers(type, cfg_.ConsumeRankType) && protocol.ranking) ranking_ = *protocol.ranking;
  if (Covers(type, cfg_.FashionShopType) && protocol.fashion_shop)
    SetFashionLimitList(protocol.fashion_shop->fashionList);
  if (Covers(type, cfg_.GiftShopType) && protocol.gift_shop) gift_levels_ = protocol.gift_shop->flag_list;
}

// Only 2 counts as drawn; any other value, also before the first message, counts as drawable.
OperateTwoFlag OperateActTwoData::GetLoginGiftFetchFlag() const {
  return login_gift_fetch_flag == 2 ? OperateTwoFlag::ArleadyDrawFlag : OperateTwoFlag::CanDrawFlag;
}

std::optional<int> OperateActTwoData::GetDailyRechargeDrawFlag() const {
  switch (daily_recharge_flag) {
    case 2:
      return 2;
    case 1:
      // Flag 1 alone is not enough. With a limitCount of 100, a recharge of 60 today gives 0 and
      // one of 100 gives 1.
      return today_recharge_count >= cfg_.dailyRecharge.limitCount ? 1 : 0;
    case 0:
      return 0;
    default:
      return std::nullopt;
  }
}

int OperateActTwoData::SetLoginRedCount() const {
  return login_gift_fetch_flag == 2 ? 0 : 1;
}

int OperateActTwoData::SetRechargeRedCount() const {
  // The same condition as the result 1 of GetDailyRechargeDrawFlag; the two must change together,
  // or the red dot and the reward's state would disagree.
  return daily_recharge_flag == 1 && today_recharge_count >= cfg_.dailyRecharge.limitCount ? 1 : 0;
}

// Stops at the first grade with a claimable day, so the result is 0 or 1 and not a count.
int OperateActTwoData::IsSuccessionRechargeRemindRedDot() const {
  for (int grade = 1; grade <= std::ssize(cfg_.conRecharge); ++grade) {
    if (IsRechargetDraw(grade)) return 1;
  }
  return 0;
}

int OperateActTwoData::SetConsumeRankCount() const {
  // An empty optional never equals 1, so there is no red dot before the ranking arrives.
  return GetCanGetState() == 1 ? 1 : 0;
}

int OperateActTwoData::IsShowCollectBossRedDot(const BagCount& bag_count) const {
  // The bag is counted once for each item id the rows need, however many rows need it.
  std::vector<std::pair<int, int64_t>> counted;
  const auto held = [&](int item_id) {
    const auto found = std::ranges::find(counted, item_id, &std::pair<int, int64_t>::first);
    if (found != counted.end()) return found->second;
    return counted.emplace_back(item_id, bag_count(item_id)).second;
  };
  int rows = 0;
  for (const BossJiziRowCfg& row : cfg_.bossJizi) {
    // Each row is tested against the full bag, with nothing set aside for other rows: 5 items held
    // cover two rows that need 5 each, and both count. A row without needs counts as covered.
    const bool covered = std::ranges::all_of(
        row.needItems, [&](const BossNeedItem& need) { return held(need.id) >= need.count; });
    if (covered) ++rows;
  }
  return rows;
}

bool OperateActTwoData::IsCollectBossItem(int item_id) const {
  return std::ranges::binary_search(collect_boss_ids_, item_id);
}

std::optional<std::vector<ConsumeRankRow>> OperateActTwoData::SetConsumeRankInfo() const {
  if (!ranking_) return std::nullopt;
  constexpr size_t RANKS = 10;
  std::vector<const ConsumeRankRowCfg*> slots;
  // At most ten ranks are shown: twelve configured ranks give ten rows, and four give four.
  for (size_t i = 0; i < std::min(RANKS, cfg_.consumeRank.rankAward.size()); ++i)
    slots.push_back(&cfg_.consumeRank.rankAward[i]);
  const std::vector<std::optional<size_t>> placed = PlaceByThreshold(
      ranking_->flat_list, slots, Placement::RetryAtNextSlot,
      [](const OperateTwoSpender& player) { return static_cast<int64_t>(player.totalCount); },
      [](const ConsumeRankRowCfg* slot) { return slot->needYb; });
  std::vector<ConsumeRankRow> rows;
  for (size_t i = 0; i < slots.size(); ++i) {
    ConsumeRankRow& row = rows.emplace_back(ConsumeRankRow{.rank = static_cast<int>(i) + 1, .cfg = slots[i]});
    // placed[i] is a position in flat_list; where it is empty, the rank is still listed but
    // without a player.
    if (placed[i]) row.roleInfo = ranking_->flat_list[*placed[i]];
  }
  return rows;
}

std::optional<uint8_t> OperateActTwoData::GetCanGetState() const {
  if (!ranking_) return std::nullopt;
  return ranking_->canGet;
}

// A row without a received count gets -1, which keeps unknown apart from sold out: with five rows
// and three counts, the last two get -1.
std::vector<FashionMallRow> OperateActTwoData::SetFashionMallConfig() const {
  std::vector<FashionMallRow> rows;
  for (size_t i = 0; i < cfg_.fashionShop.size(); ++i) {
    rows.push_back(
        {.cfg = &cfg_.fashionShop[i], .leftCount = i < fashionLeftList.size() ? fashionLeftList[i] : -1});
  }
  return rows;
}

std::vector<uint8_t> OperateActTwoData::GetRechargetDrawList(int grade) const {
  // Grades count from 1, so grade 2 reads position 1. A grade out of range, or no block yet, gives
  // an empty list, and IsRechargetDraw is then false.
  if (!continuous_ || grade < 1 || grade > std::ssize(*continuous_)) return {};
  return (*continuous_)[static_cast<size_t>(grade - 1)];
}

bool OperateActTwoData::IsRechargetDraw(int grade) const {
  const std::vector<uint8_t> days = GetRechargetDrawList(grade);
  return std::ranges::find(days, uint8_t{1}) != days.end();
}

}  // namespace ostrel
