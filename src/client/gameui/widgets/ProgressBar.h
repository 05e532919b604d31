#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client/gameui/widgets/ScopedCountDown.h"
#include "engine/base/Subscription.h"
#include "engine/widgets/XLoadingBar.h"

namespace ostrel {

class AnimateSprite;

// Animates the fill of a layout's bar, with an optional effect that rides on the edge of the fill. Percents
// run from 0 to 100. A callback may set a new percent or destroy the object.
class ProgressBar {
 public:
  // Takes the bar over and empties it.
  void SetView(XLoadingBar& bar);
  XLoadingBar* GetView() const { return view_.get(); }

  // A lower percent is reached by filling up and starting again from 0, as when a level is gained; with
  // `retreat` the fill goes back instead. Without a tween it is drawn at once and no callback is called.
  void SetPercent(double percent, bool is_tween = true, bool retreat = false);
  double GetCurPercent() const { return cur_percent_; }
  void SetTotalTime(double seconds) { total_time_ = seconds; }  // Of a run from 0 to 100.

  // A tween has arrived. For a change of at most one point that is before SetPercent returns.
  void SetCompleteCallback(std::function<void()> callback) { complete_callback_ = std::move(callback); }
  // A step of a tween, other than the last, has been drawn.
  void SetUpdateCallback(std::function<void(double percent)> callback) {
    update_callback_ = std::move(callback);
  }

  // The first call fixes the scale. With `def_hide` the tail shows only around tweens.
  void SetTailEffect(int effect_id, double scale = 1, bool def_hide = false);
  void SetEffectOffsetX(double x) { effect_offset_.x = x; }
  void SetEffectOffsetY(double y) { effect_offset_.y = y; }

  // Caps both ends with an image, mirrored on the right; `offset` moves them inwards and up.
  void SetBothSideCoverImg(const std::string& img_path, Vec2 offset = {});

 private:
  void StartTween();
  void OnTweening(double elapsed, double total);
  void StopTween();
  void Show(double percent);
  void UpdateTailEffectPosition();

  std::shared_ptr<XLoadingBar> view_;
  std::shared_ptr<AnimateSprite> tail_effect_;
  std::function<void()> complete_callback_;
  std::function<void(double)> update_callback_;
  Size size_;
  double start_percent_ = 0;
  double cur_percent_ = 0;
  double target_percent_ = 0;
  double distance_ = 0;
  std::optional<double> cache_target_percent_;  // The real target, while the bar first fills up.
  double total_time_ = 1;
  Vec2 effect_offset_{-10, 0};
  bool tail_effect_def_hide_ = false;
  ScopedCountDown countdown_;
  Subscription hide_tail_timer_;
};

}  // namespace ostrel
