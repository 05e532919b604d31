/*
 * Keeps the last block received of each type and works out from these and the table what the
 * window and the red dots need. Blocks are optional: until one arrives, its getters answer with
 * nothing or a zero. Tier and flag indexes count from 1 in the race, while the recharge flags are
 * read by position from 0. The Sort methods for the red dots count what can be claimed now and
 * store the count for GetRemindGroup.
 */
#include "client/game/merrychristmas/MerryChristmasData.h"

#include <algorithm>

#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"
#include "engine/base/CivilDate.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;

}  // namespace

MerryChristmasData::MerryChristmasData(NewYearActConfig cfg)
    : Singleton(this, "MerryChristmasData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

std::vector<int> MerryChristmasData::SetInfo(const SCNewYearActInfo& protocol) {
  // Any info message opens the event, even one without blocks. A block the message lacks keeps its
  // earlier value.
  isOpenAct = true;
  // The order in which the blocks are handled: login, recharge, race, eggs, then the gift packs.
  std::vector<int> stored;
  if (protocol.login_gift) {
    login_flag_ = *protocol.login_gift;
    stored.push_back(LoginGiftType);
  }
  if (protocol.recharge_gift) {
    recharge_ = *protocol.recharge_gift;
    stored.push_back(RechargeGiftType);
  }
  if (protocol.ranking) {
    rank_ = *protocol.ranking;
    stored.push_back(ConsumeRankType);
  }
  if (protocol.eggs_smashed) {
    eggs_smashed_ = *protocol.eggs_smashed;
    stored.push_back(HitEggsType);
  }
  if (protocol.consume_gift) {
    gift_ = *protocol.consume_gift;
    stored.push_back(ConsumeGiftType);
  }
  return stored;
}

int MerryChristmasData::GetConsumeRankIsGetByIndex(int index) const {
  // No record, or an index outside the flags, reads as unclaimed.
  if (!rank_ || index < 1 || index > std::ssize(rank_->flag_list)) return 0;
  return rank_->flag_list[static_cast<size_t>(index - 1)];
}

std::vector<NewYearTier> MerryChristmasData::GetSortedConsumeTargets() const {
  std::vector<NewYearTier> tiers = cfg_.consumesAwards;
  if (rank_ && !rank_->flag_list.empty()) {
    // With flags 1, 0, 0 the tiers 1, 2, 3 are listed as 2, 3, 1.
    std::ranges::sort(tiers, [this](const NewYearTier& a, const NewYearTier& b) {
      const int flag_a = GetConsumeRankIsGetByIndex(a.index), flag_b = GetConsumeRankIsGetByIndex(b.index);
      return flag_a != flag_b ? flag_a < flag_b : a.index < b.index;
    });
  }
  return tiers;
}

std::optional<NewYearSpender> MerryChristmasData::GetFirstPlace() const {
  if (!rank_ || rank_->rank_list.empty()) return std::nullopt;
  const NewYearSpender& top = rank_->rank_list.front();
  // The top spender must exceed the least: with 1000 in the table, 1000 points give no holder and
  // 1001 do.
  if (static_cast<int64_t>(top.point) <= cfg_.firstConsumeYb) return std::nullopt;
  return top;
}

const std::vector<Json>& MerryChristmasData::GetSmashEggCfg() {
  // Built on the first call and kept; an empty result is kept too, as the optional then holds a
  // value.
  if (!showEggsList) {
    showEggsList.emplace();
    for (const NewYearEggPrize& prize : cfg_.hitEggs) {
      if (prize.isClientShow) showEggsList->push_back(prize.award);
    }
  }
  return *showEggsList;
}

int64_t MerryChristmasData::GetEndUnixTime() const {
  const std::vector<int>& end = cfg_.endTime;
  if (end.size() < 6) return 0;
  // The table's time is local to the server, so its offset is taken off: 1970-01-02 00:00:00 at an
  // offset of 28800 gives 86400 - 28800 = 57600.
  return DaysFromCivil(end[0], end[1], end[2]) * DAY + end[3] * 3600LL + end[4] * 60LL + end[5] -
         ServerCalendar::UtcOffsetSeconds();
}

double MerryChristmasData::GetRemainTime() const {
  const double now = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
  return static_cast<double>(GetEndUnixTime()) - now;
}

int MerryChristmasData::SortLoginData(int role_level) {
  // An empty flag is not equal to 0, so no red dot shows before the login block has come.
  const int count = login_flag_ == 0 && role_level >= cfg_.loginLevel ? 1 : 0;
  remindGroup[LoginGiftType] = count;
  return count;
}

int MerryChristmasData::SortRechargeData() {
  int count = 0;
  if (recharge_) {
    for (size_t k = 0; k < cfg_.rechargeGift.size(); ++k) {
      // A flag list shorter than the table leaves the remaining tiers unclaimed. With thresholds
      // 100 and 500, a recharge of 500 and flags holding a single 1, the count is 1.
      const bool claimed = k < recharge_->list.size() && recharge_->list[k] == 1;
      if (static_cast<int64_t>(recharge_->rechargeYb) >= cfg_.rechargeGift[k].threshold && !claimed) ++count;
    }
  }
  remindGroup[RechargeGiftType] = count;
  return count;
}

int MerryChristmasData::SortConsumeData() {
  int count = 0;
  if (rank_) {
    for (const NewYearTier& tier : cfg_.consumesAwards) {
      if (tier.threshold <= static_cast<int64_t>(rank_->myPoint) &&
          GetConsumeRankIsGetByIndex(tier.index) != 1)
        ++count;
    }
  }
  remindGroup[ConsumeRankType] = count;
  return count;
}

int MerryChristmasData::SortHitEggsData() {
  // No count yet is taken as no smash, and the dot is 1 however many free smashes are left.
  const int count = cfg_.dayCount - static_cast<int>(eggs_smashed_.value_or(0)) > 0 ? 1 : 0;
  remindGroup[HitEggsType] = count;
  return count;
}

int MerryChristmasData::GetRemindGroup(int type) const {
  const auto found = remindGroup.find(type);
  return found == remindGroup.end() ? 0 : found->second;
}

}  // namespace ostrel
