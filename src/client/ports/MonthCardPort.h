#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The month cards: the main role's expiry value of card 1 to 3, above 0 while the card is held.
class MonthCardPort : public Port<MonthCardPort> {
 public:
  virtual double GetMonthCardTimeByType(int /*card*/) const { return 0; }
};

}  // namespace ostrel
