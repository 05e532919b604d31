#pragma once

// The mall's withdrawal of recharged ingots as a player makes it: the mall by its main-screen icon, its
// withdraw button, and the confirm button of the withdrawal window, read by what they draw.

#include <cstdint>
#include <source_location>
#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/shop/GetGoldView.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/manager/ViewManager.h"
#include "client/systool/GameMath.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel::test {

inline ShopView& OpenMallByItsIcon(TestClient& client,
                                   std::source_location where = std::source_location::current()) {
  OpenByMainScreenIcon(client, "29", ViewName::Shop, where);
  ShopView& mall = ShopCtrl::Instance->View();
  AwaitControl(
      client, [&mall] { return mall.IsLoaded() && IsReachable(mall.ui.Button("btn_chong_yuanbao")); },
      "the mall's withdraw button", where);
  return mall;
}

// Whether the withdraw button's reminder effect is drawn on it.
inline bool WithdrawButtonGlows(ShopView& mall) {
  if (!mall.IsLoaded()) return false;
  const NodePtr glow = FindByName("button_effect", &mall.ui.Button("btn_chong_yuanbao"));
  return glow != nullptr;
}

// In the open mall: taps the withdraw button, waits until the withdrawal window draws `waiting` ingots,
// confirms, and waits until the mall's ingot label draws the role's ingots with them and the window 0; then
// the window's cancel button closes it.
inline void WithdrawWaitingIngots(TestClient& client, ShopView& mall, int64_t waiting,
                                  std::source_location where = std::source_location::current()) {
  const auto gold = static_cast<int64_t>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD));
  Tap(mall.ui.Button("btn_chong_yuanbao"));
  GetGoldView* window = nullptr;
  AwaitControl(
      client,
      [&] {
        window = mall.GetGoldWindow();
        return window != nullptr && window->IsOpen() && window->IsLoaded() &&
               IsReachable(window->ui.Get("btn_sure")) &&
               window->ui.Text("lbl_get").getString() == std::to_string(waiting);
      },
      "the withdrawal window to draw " + std::to_string(waiting) + " ingots", where);
  Tap(window->ui.Get("btn_sure"));
  const std::string drawn = GameMath::FormatNum(gold + waiting);
  AwaitControl(
      client,
      [&] {
        return mall.ui.Text("lbl_yuanbao_num").getString() == drawn &&
               window->ui.Text("lbl_get").getString() == "0";
      },
      "the mall to draw the ingots " + drawn, where);
  Tap(window->ui.Get("btn_cancel"));
  AwaitControl(client, [&] { return !window->IsOpen(); }, "the withdrawal window to close", where);
}

// The whole road: the mall by its icon, the withdrawal, and the mall closed by its close button.
inline void WithdrawInMall(TestClient& client, int64_t waiting,
                           std::source_location where = std::source_location::current()) {
  ShopView& mall = OpenMallByItsIcon(client, where);
  WithdrawWaitingIngots(client, mall, waiting, where);
  const Node& close = mall.ui.Get("btn_close_window");
  AwaitControl(client, [&close] { return IsReachable(close); }, "the mall's close button", where);
  Tap(close);
  AwaitControl(
      client, [] { return !ViewManager::Instance->IsOpen(ViewName::Shop); }, "the mall to close", where);
}

}  // namespace ostrel::test
