#pragma once

#include <functional>
#include <optional>

namespace ostrel {

// For a device that reports no battery changes of its own: reads the battery level at an interval and, when
// it differs from the last reading, posts the bridge's battery event with the new percentage, which the
// client hears in the next frame. The first reading only sets the level to compare with: the client reads
// the level itself when it first shows it.
class BatteryWatch {
 public:
  static constexpr double INTERVAL = 10;  // Seconds between two readings.

  explicit BatteryWatch(std::function<int()> read_percent, double interval = INTERVAL);

  // Lets `dt` seconds pass.
  void Advance(double dt);

 private:
  std::function<int()> read_percent_;
  double interval_;
  double waited_ = 0;
  std::optional<int> last_percent_;
};

}  // namespace ostrel
