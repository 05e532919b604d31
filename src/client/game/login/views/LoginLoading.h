#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/gameui/widgets/ProgressBar.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class Alert;
class XLayout;
class XText;

// The two shares of work behind the loading bar.
struct LoginProgress {
  double ResWeight() const;  // The downloads' share of the bar.
  double CalcPercent() const;

  double perload_percent = 0;
  int64_t res_loaded_size = 0;  // Bytes of the scene's missing resources.
  int64_t res_tatol_size = 0;
};

// The loading screen of the login window, which covers a role's way into the world. It ends once its bar has
// run full and the scene is being entered, in either order. It lives as long as the window's layout.
class LoginLoading {
 public:
  // Fills `layout` and hides it. `close_window` is called when the screen ends.
  LoginLoading(XLayout& layout, std::function<void()> close_window);
  ~LoginLoading();

  // Shows the screen and follows the preload and the download of what the scene lacks.
  void OpenLoading(int scene_id);
  void UpdateLoading(double percent);
  // Forgets what an earlier login saw: its bar, its bytes and its marks. The layout may outlive a screen that
  // has ended, and the next one must wait for a scene of its own.
  void Reset();

 private:
  void AddBar(Vec2 center);
  void ShowRandomTip();
  void PerloadCallback(double percent);
  void LoadResCallback(int64_t size);
  void OpenFailAlert();
  void LoadingBarComplete();
  void OnEnterSceneSucc();
  void CloseOnAllReady();

  XLayout& layout_;
  std::function<void()> close_window_;
  LoginProgress progress_;
  bool is_loading_finish_ = false;  // The bar has been sent to its end.
  bool is_loading_bar_complete_ = false;
  bool is_enter_scene_succ_ = false;
  bool is_done_on_all_ready_ = false;
  ProgressBar loading_progress_bar_;
  std::shared_ptr<XText> progress_txt_;
  std::unique_ptr<Alert> fail_alert_;
  Subscription enter_scene_handle_;
  Lifetime lifetime_;  // Reports that come after the layout has gone are dropped.
};

}  // namespace ostrel
