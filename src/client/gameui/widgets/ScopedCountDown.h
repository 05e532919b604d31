#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Lifetime.h"

namespace ostrel {

// A widget's own countdown on the CountDownManager. Once it is stopped, restarted or destroyed its callbacks
// are silent, even those that were already due in that frame.
class ScopedCountDown {
 public:
  ~ScopedCountDown() { Stop(); }

  // Each run gets a key of its own: the prefix and a serial number.
  void Start(std::string_view key_prefix, double total_time, double interval,
             std::function<void(double elapse_time, double total_time)> on_tick,
             std::function<void()> on_complete);
  void Stop();

 private:
  std::string key_;
  Lifetime run_;
};

}  // namespace ostrel
