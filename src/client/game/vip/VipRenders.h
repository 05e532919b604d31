#pragma once

#include <string>

#include "client/gameui/BaseRender.h"

namespace ostrel {

// One privilege line of a VIP level: rich text.
struct VipPrivilegeLine {
  std::string txt;
};

class VipPrivileageItem : public RenderOf<VipPrivilegeLine> {
 protected:
  void OnFlush() override;
};

// One recharge grade of the VIP window: its ingots, the price in yuan, the first-recharge rebate badge while
// that grade's rebate is open. A tap buys the grade through the channel service.
struct ChargeGrade {
  int amount = 0;  // Ingots.
};

class ChargeVipRender : public RenderOf<ChargeGrade> {
 public:
  // Hands the grade to the channel service; the ingots arrive later through the game server.
  void Buy() const;

 protected:
  void OnFlush() override;
};

}  // namespace ostrel
