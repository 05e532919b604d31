/*
 * Turns the seconds left into a fixed end time and looks up day states by grades counted from 1.
 */
#include "client/game/continurecharge/ContinuRechargeData.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

ContinuRechargeData::ContinuRechargeData() : Singleton(this, "ContinuRechargeData") {}

void ContinuRechargeData::SetRemainTime(int remain_time, double now) {
  remain_time_ = remain_time;
  close_time_ = now + remain_time;
  told_ = true;
}

int64_t ContinuRechargeData::GetRemainAt(double now) const {
  // Until a message has come, close_time_ is a mere 0, so the event counts as over.
  if (!told_) return 0;
  // Rounds down: 0.4 seconds left gives 0, and half a second past the end gives -1.
  return static_cast<int64_t>(std::floor(close_time_ - now));
}

bool ContinuRechargeData::GetCanDrawAwardByGrade(int grade) const {
  const std::vector<ContinueRechargeDrawType> states = GetDrawdFlagByGrade(grade);
  return std::ranges::find(states, ContinueRechargeDrawType::CanDraw) != states.end();
}

std::vector<ContinueRechargeDrawType> ContinuRechargeData::GetDrawdFlagByGrade(int grade) const {
  if (grade < 1 || grade > static_cast<int>(draw_flag_.size())) return {};
  return draw_flag_[static_cast<size_t>(grade - 1)].days;
}

}  // namespace ostrel
