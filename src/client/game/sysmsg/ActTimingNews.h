#pragma once

#include <vector>

#include "client/config/Exports.h"
#include "client/systool/Runner.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// Puts the configured announcements on the marquee at their times of day, once the login has loaded.
class ActTimingNews : public RunObject {
 public:
  static constexpr int RUN_LEVEL = 8;

  ActTimingNews();

  // The rows for a day since the server opened, and for a weekday (0 is Sunday).
  static std::vector<ShowNewsRow> GetCfgBySeverOpenday(int day);
  static std::vector<ShowNewsRow> GetCfgByWeeks(int day);

  void Update(double now_time, double elapse_time) override;

 private:
  void OnLoadingComplete();

  double next_check_time_ = 0;
  Subscription loading_binding_;
};

}  // namespace ostrel
