#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The mall.
class ShopPort : public Port<ShopPort> {
 public:
  // Marks this as the role's first login of the day.
  virtual void SetFirstLogin(bool /*is_first*/) {}

  // Asks the server how many ingots may be withdrawn.
  virtual void GetYBCount() {}
};

}  // namespace ostrel
