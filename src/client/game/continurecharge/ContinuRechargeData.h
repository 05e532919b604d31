#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/records/ActivityBlocks.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The continuous-recharge event as the server last told it: each grade's day packages, today's recharge,
// and when the event ends. The end is kept on the frame clock, which only runs forward, so setting the
// device's clock neither ends the event early nor lengthens it.
class ContinuRechargeData : public Singleton<ContinuRechargeData> {
 public:
  ContinuRechargeData();

  void SetDrawFlag(std::vector<RechargeDays> draw_flag) { draw_flag_ = std::move(draw_flag); }
  const std::vector<RechargeDays>& GetDrawFlag() const { return draw_flag_; }
  // Also sets the end: `now` (frame-clock seconds, when the message came) plus the seconds left.
  void SetRemainTime(int remain_time, double now);
  int GetRemainTime() const { return remain_time_; }
  double GetActivityCloseTime() const { return close_time_; }
  // The whole seconds left at frame-clock time `now`.
  int64_t GetRemainAt(double now) const;
  void SetRechargeCount(int64_t count) { recharge_count_ = count; }
  int64_t GetRechargeCount() const { return recharge_count_; }

  bool GetCanDrawAwardByGrade(int grade) const;  // 1-based.
  std::vector<ContinueRechargeDrawType> GetDrawdFlagByGrade(int grade) const;

 private:
  std::vector<RechargeDays> draw_flag_;
  int remain_time_ = 0;
  double close_time_ = 0;
  bool told_ = false;
  int64_t recharge_count_ = 0;
};

}  // namespace ostrel
