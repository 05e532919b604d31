#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The VIP feature, for the main role below it.
class VipPort : public Port<VipPort> {
 public:
  // The auto-close time of the VIP trial popup has come: it turns into the VIP window while still open.
  virtual void OnCloseVipExperieneceView() {}
};

}  // namespace ostrel
