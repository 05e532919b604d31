#pragma once

#include "client/game/common/BaseController.h"

namespace ostrel {

struct SCSendNotEnough;

// The server's not-enough-money notice, which the VIP controller passes on: the player is told which money is
// short, and for ingots the recharge offer of the recharge feature follows, when there is one.
class NotEnoughNotice : public BaseController {
 public:
  NotEnoughNotice();

  static void OnSendNotEnough(const SCSendNotEnough& message);
  // Tells that the money of a kind (an EMONEYTYPE) is short.
  static void Tell(int money_kind);
};

}  // namespace ostrel
