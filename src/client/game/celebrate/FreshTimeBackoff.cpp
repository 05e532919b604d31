/*
 * Counts the asks made for one refresh time.
 */
#include "client/game/celebrate/FreshTimeBackoff.h"

#include <iterator>

namespace ostrel {

bool FreshTimeBackoff::ShouldAsk(double fresh_time, double now) {
  if (fresh_time_ != fresh_time) {
    fresh_time_ = fresh_time;
    asks_ = 0;
  }
  if (now < fresh_time || (asks_ > 0 && now < next_ask_)) return false;
  const int last = static_cast<int>(std::size(DELAYS)) - 1;
  // Polled every second for a stock due at 100, it asks at 100, 105, 135, 195 and 255.
  next_ask_ = now + DELAYS[asks_ < last ? asks_ : last];
  ++asks_;
  return true;
}

}  // namespace ostrel
