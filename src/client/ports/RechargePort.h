#pragma once

#include <string>
#include <utility>

#include "client/ports/Port.h"

namespace ostrel {

class Alert;

// Recharge, VIP and welfare.
class RechargePort : public Port<RechargePort> {
 public:
  // Whether the reward of the first recharge is still to be claimed.
  virtual bool GetFirstChargeIconOpen() const { return false; }
  // Opens the first-recharge window while its offer is still open.
  virtual void OpenChargeView() {}

  // Tells the player that the ingots do not suffice, and offers the recharge that suits best.
  virtual void ShowAddYBTips() {}

  // Whether the daily recharge offer may show; when not, also the reason to tell.
  virtual std::pair<bool, std::string> EveryDayChargeCanView() const { return {false, ""}; }

  // The dialog that all offers to recharge share; null when there is none.
  virtual Alert* GetChargeAlert() { return nullptr; }
};

}  // namespace ostrel
