#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "engine/Percent.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Alert;
class XText;

// The screen that covers a scene change while the scene's missing map pictures are fetched. When nothing is
// missing the change completes within StartLoad and the screen never shows. Otherwise a picture, a bar and a
// tip cover the game until the bar has run up to the last picture; a picture that cannot be fetched ends in a
// dialog that restarts or ends the game.
//
// Every change fills the one completion slot before it starts its load, and the slot runs once: a change that
// a newer one supersedes while its pictures are still coming never completes, and the newer change completes
// once, when the pictures of both have arrived. Each completion is followed by SCENE_LOADING_STATE_QUIT.
class MapLoading : public XuiBaseView, public Singleton<MapLoading> {
 public:
  using CompleteCallback = std::function<void(int scene_id)>;
  // How the screen reaches the downloads: the bytes queued for a scene (0 when nothing is missing), with a
  // report per queued picture (its size, or 0 or less when it failed); and the end of every download.
  struct Resources {
    std::function<int64_t(int scene_id, std::function<void(const std::string& path, int64_t size)> report)>
        change_scene;
    std::function<void()> cancel_all;
  };

  static constexpr double BAR_SECONDS = 1.5;

  // Without resources it uses ResManager.
  explicit MapLoading(Resources resources = {});
  ~MapLoading() override;

  void StartLoad(int scene_id, int old_scene_type);
  void SetLoadCompleteCallBack(CompleteCallback load_complete_callback);
  bool GetIsLoading() const { return loading_scene_id_ > 0; }
  // Ends the load under way and completes it.
  void StopLoad();

  // What the screen shows, for those who look at it.
  const std::string& GetProgressText() const { return progress_text_; }
  double GetBarPercent() const;
  Alert* GetFailAlert() const { return fail_alert_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  void LoadResCallback(int64_t size);
  void LoadingBarComplete();
  void ExecuteCallBack(int scene_id);
  void OpenFailAlert();
  void ShowText(std::string text);
  // The download line at the bar's percent, once a picture has arrived since the tip was drawn.
  void ShowProgress(double bar_percent);
  void SetBar(double percent, bool is_tween);

  Resources resources_;
  int loading_scene_id_ = 0;
  int64_t res_loaded_size_ = 0;
  int64_t res_tatol_size_ = 0;
  CompleteCallback load_complete_callback_;  // Emptied when it runs: one change, one completion.
  std::unique_ptr<Alert> fail_alert_;
  std::optional<ProgressBar> loading_progress_bar_;  // While the layout exists.
  std::shared_ptr<XText> progress_txt_;
  std::string progress_text_;
  double bar_percent_ = 0;  // The bar's target, kept while the layout is released.
  bool shows_progress_ = false;  // The line shows the download's progress rather than a tip.
  Lifetime lifetime_;       // Reports that arrive after the screen has gone are dropped.
};

}  // namespace ostrel
