#pragma once

// The VIP window as a player reaches it: the head bar's VIP badge, a tap on a recharge grade of its recharge
// page, and the payment sheet that the local sandbox shows for it.

#include <algorithm>
#include <source_location>
#include <string>
#include <vector>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/vip/VipCtrl.h"
#include "client/game/vip/VipView.h"
#include "client/gameui/Alert.h"
#include "client/sdk/PaySheet.h"
#include "client/sdk/SdkManager.h"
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

// Turns the open VIP window to its recharge page by the top block's recharge button (unless the page shows
// already) and taps the cell of the grade that buys `amount` ingots.
inline void TapRechargeGrade(TestClient& client, VipView& view, int amount,
                             std::source_location where = std::source_location::current()) {
  const auto reachable_cell = [&view, amount]() -> ChargeVipRender* {
    const GridOf<ChargeVipRender>* grid = view.GetChargeGrid();
    if (grid == nullptr) return nullptr;
    for (const auto& [index, each] : grid->GetAllCell()) {
      if (each->Data() != nullptr && each->Data()->amount == amount && IsReachable(*each->GetView()))
        return each;
    }
    return nullptr;
  };
  if (reachable_cell() == nullptr) {
    AwaitControl(
        client,
        [&view] {
          const XButton* button = view.ui.Find<XButton>("btn_vip_charge");
          return button != nullptr && IsReachable(*button);
        },
        "the recharge button", where);
    Tap(*view.ui.Find<XButton>("btn_vip_charge"));
  }
  ChargeVipRender* cell = nullptr;
  AwaitControl(client, [&] { return (cell = reachable_cell()) != nullptr; }, "the recharge cell", where);
  Tap(*cell->GetView());
}

// The sandbox's payment sheet once it is drawn over the game; null until then.
inline Alert* ShownPaySheet() {
  Alert* sheet = SdkManager::Instance != nullptr ? SdkManager::Instance->GetPaySheet().GetAlert() : nullptr;
  if (sheet == nullptr || !sheet->IsOpen() || !sheet->IsLoaded()) return nullptr;
  const XButton* ok = sheet->GetOkBtn();
  return ok != nullptr && IsReachable(*ok) ? sheet : nullptr;
}

// Waits for the payment sheet, checks that its message names `price` (as "￥10") as a piece of its own, so
// that "￥100" is not taken for "￥10", and answers it: OK pays, else Cancel.
inline void AnswerPaySheet(TestClient& client, std::string_view price, bool pays,
                           std::source_location where = std::source_location::current()) {
  AwaitControl(client, [] { return ShownPaySheet() != nullptr; }, "the payment sheet", where);
  Alert& sheet = *ShownPaySheet();
  const std::vector<std::string> runs = TextRuns(sheet.ui.Rich("rich_dialog"));
  if (std::ranges::find(runs, price) == runs.end())
    throw std::runtime_error("the payment sheet does not name the price " + std::string(price));
  Tap(pays ? *sheet.GetOkBtn() : sheet.ui.Button("btn_cancel"));
}

// Taps the grade and pays its price on the sheet.
inline void PayRechargeGrade(TestClient& client, VipView& view, int amount, std::string_view price,
                             std::source_location where = std::source_location::current()) {
  TapRechargeGrade(client, view, amount, where);
  AnswerPaySheet(client, price, true, where);
}

}  // namespace ostrel::test
