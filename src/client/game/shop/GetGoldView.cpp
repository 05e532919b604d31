#include "client/game/shop/GetGoldView.h"

#include <string>

#include "client/game/shop/ShopCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "engine/widgets/XText.h"

namespace ostrel {

GetGoldView::GetGoldView() {
  config_tab = {{"tiquGold_ui_cfg", "layout_getGold"}};
  is_modal = is_any_click_close = true;
  is_async_load = false;
}

void GetGoldView::LoadCallBack(int, int loaded_times) {
  if (loaded_times == 1) {
    ui.OnClick("btn_sure", [this] { OnSure(); });
    ui.OnClick("btn_cancel", [this] { Close(); });
  }
  ShowCount();
}

// With nothing waiting there is nothing to ask the server for: the player is told so and the window closes.
void GetGoldView::OnSure() {
  if (ybcount <= 0) {
    SysMsgCtrl::FloatingTopRightText(NOTHING_WAITS);
    return Close();
  }
  if (ShopCtrl::Instance != nullptr) ShopCtrl::Instance->GetYBCountByServer(ybcount);
}

void GetGoldView::OpenCallBack() {
  ShopCtrl::GetYBCount();
}

void GetGoldView::OnFlush(const FlushParams&, int) {
  ShowCount();
}

void GetGoldView::ShowCount() {
  // The whole count is always withdrawn; what the server keeps beyond the request's range waits for later.
  ybcount = ShopData::Instance != nullptr ? ShopData::Instance->GetWithdrawNum() : 0;
  if (ui.Has("lbl_get")) ui.Text("lbl_get").setString(std::to_string(ybcount));
}

}  // namespace ostrel
