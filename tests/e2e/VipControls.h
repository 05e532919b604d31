#pragma once

// The VIP window as a player reaches it: the head bar's VIP badge, and a tap on a recharge grade of its
// recharge page.

#include <source_location>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipView.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel::test {

inline VipView& OpenVipByHeadBar(TestClient& client,
                                 std::source_location where = std::source_location::current()) {
  auto& headbar = static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  OpenBy(client, *headbar.GetVipBadge(), ViewName::Vip, "the head bar's VIP badge", where);
  return VipCtrl::Instance->View();
}

// Turns the open VIP window to its recharge page by the top block's recharge button and taps the cell of
// the grade that buys `amount` ingots.
inline void TapRechargeGrade(TestClient& client, VipView& view, int amount,
                             std::source_location where = std::source_location::current()) {
  AwaitControl(
      client,
      [&view] {
        const XButton* button = view.ui.Find<XButton>("btn_vip_charge");
        return button != nullptr && IsReachable(*button);
      },
      "the recharge button", where);
  Tap(*view.ui.Find<XButton>("btn_vip_charge"));
  ChargeVipRender* cell = nullptr;
  AwaitControl(
      client,
      [&] {
        const GridOf<ChargeVipRender>* grid = view.GetChargeGrid();
        if (grid == nullptr) return false;
        for (const auto& [index, each] : grid->GetAllCell()) {
          if (each->Data() != nullptr && each->Data()->amount == amount && IsReachable(*each->GetView()))
            cell = each;
        }
        return cell != nullptr;
      },
      "the recharge cell", where);
  Tap(*cell->GetView());
}

}  // namespace ostrel::test
