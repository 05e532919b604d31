#pragma once

#include <optional>

namespace ostrel {

// When the shop page asks the server again for a stock whose refresh time has come: once when it comes,
// then 5, 30 and 60 seconds after each ask before, and every 60 seconds from then on, until a stock with
// another refresh time arrives (which starts over). Asking every second would flood a server that is slow to
// deal the new stock.
class FreshTimeBackoff {
 public:
  static constexpr double DELAYS[] = {5, 30, 60};

  // Whether to ask at `now` for the stock due at `fresh_time` (both in the same seconds).
  bool ShouldAsk(double fresh_time, double now);

 private:
  std::optional<double> fresh_time_;  // The refresh time the asks are for.
  int asks_ = 0;
  double next_ask_ = 0;
};

}  // namespace ostrel
