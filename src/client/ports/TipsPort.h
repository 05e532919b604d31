#pragma once

#include <functional>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

// What the VIP-limit tip tells a player whose VIP grade is too low for a service.
struct VipLimitRequest {
  int vip = 0;                             // The grade needed.
  std::string power_name;                  // The service.
  std::string scene_name;                  // Where it is offered without VIP...
  std::string npc_name;                    // ...and by whom.
  std::string r_btn;                       // The right button's title...
  std::function<void()> r_btn_event = {};  // ...and its action, if any.
};

// The tip controller: the detail popups and the VIP checks in front of services.
class TipsPort : public Port<TipsPort> {
 public:
  // Whether the role's VIP grade reaches `vip`. Below it, with `show_prompt`, the VIP-limit tip shows the
  // request.
  virtual bool HasVipPower(int /*vip*/, bool /*show_prompt*/, const VipLimitRequest& /*request*/) {
    return false;
  }
};

}  // namespace ostrel
