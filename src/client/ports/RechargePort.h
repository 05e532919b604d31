#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// Recharge, VIP and welfare.
class RechargePort : public Port<RechargePort> {
 public:
  // Whether the reward of the first recharge is still to be claimed.
  virtual bool GetFirstChargeIconOpen() const { return false; }
};

}  // namespace ostrel
