/*
 * Shows a modal welcome whose taps, back key and timer all end in OnClickStart, which drops the
 * timer, runs the stored callback and closes the view. The timer is armed on the first load.
 */
#include "client/game/guide/WelcomeView.h"

#include "client/game/common/ViewName.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

WelcomeView::WelcomeView() : XuiBaseView(ViewName::Welcome) {
  config_tab = {{"welcome_ui_cfg", "layout_welcome", {0}}};
  is_modal = true;
  background_opacity = BG_OPACITY;
  way_out_buttons = {"btn_startgame"};
}

void WelcomeView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  if (XLayout* root = GetRootNode()) {
    root->setTouchEnabled(true);
    root->addClickEventListener(ui.GetLifetime().Guard([this] { OnClickStart(); }));
  }
  ui.OnClick("btn_startgame", [this] { OnClickStart(); });
  if (GlobalTimerQuest != nullptr) {
    close_timer_ =
        GlobalTimerQuest->AddDelayTimer(ui.GetLifetime().Guard([this] { OnClickStart(); }), AutoCloseTimer);
  }
}

void WelcomeView::ReleaseCallBack() {
  close_timer_.Reset();
}

void WelcomeView::OnCloseHandler() {
  OnClickStart();
}

void WelcomeView::OnClickStart() {
  close_timer_.Reset();
  // Runs a copy, so the callback may replace click_callback_ while it is running. Without a
  // callback the view just closes.
  if (const auto callback = click_callback_) callback();
  Close();
}

}  // namespace ostrel
