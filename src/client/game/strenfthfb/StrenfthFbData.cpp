/*
 * Merges the server's notices into one record and derives from it, with the challenge table, the
 * chest states and the price and reward of a sweep. The derived values are computed on each call,
 * so a new notice takes effect the next time a view asks. Without a table there are no chests and
 * the base count is 0, which makes the sweep's reward and price 0 too.
 */
#include "client/game/strenfthfb/StrenfthFbData.h"

#include <algorithm>

namespace ostrel {

StrenfthFbData::StrenfthFbData(std::optional<ChallengeFubenCfg> table)
    : Singleton(this, "StrenfthFbData"), table_(std::move(table)) {}

const StrenfthFbData::BraveCheckpoints& StrenfthFbData::SetBraveCheckpoints(
    const SCBraveCheckpoints& notice) {
  BraveCheckpoints record = record_.value_or(BraveCheckpoints{});
  record.checkpoint_data = notice.checkpoint_data;
  if (notice.checkpoint_data == 1) {
    record.checkpoint_count = notice.checkpoint_count;
    record.main_checkpoint_rewards = static_cast<uint64_t>(notice.main_checkpoint_rewards);
    record.remain_times_sweep = notice.remain_times_sweep;
  } else if (notice.checkpoint_data == 2) {
    record.result = notice.result;
  }
  record_ = record;
  return *record_;
}

std::optional<int> StrenfthFbData::GetCheckPointCount() const {
  if (!record_) return std::nullopt;
  return record_->checkpoint_count;
}

std::optional<int> StrenfthFbData::GetSweepRemainTime() const {
  if (!record_) return std::nullopt;
  // The record counts the sweeps made, so 2 made leave 5 − 2 = 3.
  return SweepCountMax - record_->remain_times_sweep;
}

std::optional<std::vector<StrenfthFbData::Chest>> StrenfthFbData::GetChestData() const {
  if (!record_) return std::nullopt;
  std::vector<Chest> chests;
  if (!table_) return chests;
  // The cap keeps the shift below under 64; shifting a 64-bit value by 64 or more is undefined.
  const size_t count = std::min(table_->BoxAwards.size(), MAX_CHESTS);
  for (size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i) + 1;
    ChestState state = LOCKED;
    // Taken is tested first, because a taken chest can meet the READY condition as well. With 12
    // checkpoints cleared, chests 1 and 2 (checkpoints 5 and 10) are ready unless taken, and chest
    // 3 (checkpoint 15) is locked.
    if ((record_->main_checkpoint_rewards >> i) & 1U) {
      state = TAKEN;
    } else if (record_->checkpoint_count >= ChestStageShift * index) {
      state = READY;
    }
    chests.push_back({.row = table_->BoxAwards[i], .index = index, .chest_state = state});
  }
  return chests;
}

int StrenfthFbData::BaseCount() const {
  if (!record_ || !table_) return 0;
  // A count beyond the table's rows must not read past its end.
  const size_t cleared = std::min<size_t>(record_->checkpoint_count, table_->RoundList.size());
  int total = 0;
  for (size_t i = 0; i < cleared; ++i) total += table_->RoundList[i].saodangItemCount;
  return total;
}

std::optional<std::pair<int, int>> StrenfthFbData::GetSweepRewardData() const {
  if (!record_) return std::nullopt;
  // The chests' awards are lists, so the sweep names no item of its own: it gives the challenge's item.
  return std::make_pair(SWEEP_REWARD_ITEM, BaseCount());
}

const StrenfthFbData::Consume& StrenfthFbData::NextSweep(int remain) {
  // The clamp keeps the index within 0 to 4: remain 5 picks row 0, remain 2 picks row 3, and 0 or
  // less picks the last row.
  const int clamped = std::clamp(remain, 1, SweepCountMax);
  return ConsumeData[static_cast<size_t>(SweepCountMax - clamped)];  // Sweep number 6 − r, from 1.
}

double StrenfthFbData::GetSweepRealRewardCount(int remain) const {
  // Dividing by 10.0 keeps the half: a base of 7 with 4 sweeps left gives 7 × 15 / 10.0 = 10.5.
  return BaseCount() * NextSweep(remain).reward_mult_tenths / 10.0;
}

std::pair<double, double> StrenfthFbData::GetSweepConsume(int remain) const {
  if (remain >= SweepCountMax) return {0, 0};  // The first sweep is free.
  // A base of 7 with 4 sweeps left takes the row {8, 15}: 7 × 15 × 10 × 8 / 100 = 84, at a
  // discount of 0.8.
  const Consume& row = NextSweep(remain);
  // reward × 10 × discount, in tenths of both: a whole number for every row.
  const int64_t price = static_cast<int64_t>(BaseCount()) * row.reward_mult_tenths * SweepRewardPrice *
                        row.discount_tenths / 100;
  return {static_cast<double>(price), row.discount_tenths / 10.0};
}

const std::array<StrenfthFbData::GuideItem, 4>& StrenfthFbData::GetStrFbGuideItemCfg() {
  static const std::array<GuideItem, 4> rows{{{0, 60, 557}, {1, 9, 541}, {2, 10, 545}, {3, 11, 547}}};
  return rows;
}

std::vector<StrenfthFbData::GuideItem> StrenfthFbData::GetStrFbGuideItemData(int base_prof) {
  std::vector<GuideItem> items;
  for (const GuideItem& row : GetStrFbGuideItemCfg()) {
    // The test against 0 keeps the common row from being added twice for profession 0.
    if (row.prof == base_prof && row.prof != 0) items.push_back(row);
  }
  items.push_back(GetStrFbGuideItemCfg()[0]);
  return items;
}

}  // namespace ostrel
