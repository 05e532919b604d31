#pragma once

#include <functional>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The welcome shown once to a new role: a tap anywhere on it, on its start button, or the end of
// AutoCloseTimer seconds calls the stored callback and closes it.
class WelcomeView : public XuiBaseView {
 public:
  static constexpr double AutoCloseTimer = 30;
  static constexpr int BG_OPACITY = 200;

  WelcomeView();

  void SetClickCallBack(std::function<void()> callback) { click_callback_ = std::move(callback); }
  // What a tap does; the timer's end does the same.
  void OnClickStart();
  void OnCloseHandler() override;  // The back key starts the game, as a tap does.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  std::function<void()> click_callback_;
  Subscription close_timer_;
};

}  // namespace ostrel
