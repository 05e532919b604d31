#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Countdowns named by a key: cooldown masks, time-left labels, automatic restarts. A countdown ends on the
// frame clock; the time left that it reports is read from the server clock.
//
// A countdown removed by another one's callback still gets the calls that were due in that frame, so
// callbacks that point at a window or a widget are wrapped by its Lifetime.
class CountDownManager : public Singleton<CountDownManager>, public RunObject {
 public:
  using TimerFunc = std::function<void(double elapse_time, double total_time)>;
  using CompleteFunc = std::function<void()>;

  static constexpr int RUN_LEVEL = 4;

  CountDownManager();

  // Starts a countdown, or restarts the one under the key and forgets its callbacks. It lasts until the
  // server time `complete_time` when that is given, else for `total_time` seconds, else for ever.
  void AddCountDown(std::string_view key, TimerFunc timer_func, CompleteFunc complete_func,
                    std::optional<double> complete_time, std::optional<double> total_time = {},
                    double interval = 1);

  // Drops the countdown without completing it.
  void RemoveCountDown(std::string_view key);

  bool HasCountDown(std::string_view key) const { return countdown_list_.contains(key); }

  // Whole seconds left; 0 for a key without a countdown.
  int GetRemainTime(std::string_view key) const;
  std::string GetRemainSecond2HMS(std::string_view key) const;
  std::string GetRemainSecond2MS(std::string_view key) const;

  void Update(double now_time, double elapse_time) override;

 private:
  struct CountDown;

  void Complete(const CountDown& countdown);

  std::map<std::string, std::shared_ptr<CountDown>, std::less<>> countdown_list_;
};

}  // namespace ostrel
