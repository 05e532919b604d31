/*
 * Moves a loading bar's fill to a target percent by a countdown and keeps a tail effect on the
 * edge of the fill. SetPercent picks the target and StartTween starts the countdown, whose ticks
 * go to OnTweening and whose end goes to StopTween. A drop without retreat takes two such runs,
 * linked by cache_target_percent_. SetView has to come before the tail and the covers, which are
 * added to the bar.
 */
#include "client/gameui/widgets/ProgressBar.h"

#include <cmath>

#include "client/gameui/XUI.h"
#include "client/gameui/widgets/LoopingEffect.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

constexpr int TAIL_ZORDER = 999;
constexpr int COVER_ZORDER = 888;
constexpr double MAX_INSTANT_DISTANCE = 1;
constexpr double RETREAT_SECONDS = 0.1;
constexpr double TICK_SECONDS = 0.01;
constexpr double TAIL_LINGER_SECONDS = 0.3;

}  // namespace

void ProgressBar::SetView(XLoadingBar& bar) {
  view_ = std::static_pointer_cast<XLoadingBar>(bar.shared_from_this());
  size_ = bar.getContentSize();
  SetPercent(0);
}

void ProgressBar::SetPercent(double percent, bool is_tween, bool retreat) {
  // A share of a total of 0 would otherwise spoil every later tween.
  if (!std::isfinite(percent)) percent = percent > 0 ? FULL_PERCENT : 0;
  target_percent_ = percent;
  // The comparison is negated so that a NaN total time also draws at once.
  if (!is_tween || !(total_time_ > 0)) return Show(percent);

  cache_target_percent_.reset();
  // From 80 down to 30 with a total time of 1, the bar fills up in 0.2 seconds, drops to 0 and
  // rises to 30 in 0.3.
  if (percent < cur_percent_ && !retreat) {
    cache_target_percent_ = percent;
    target_percent_ = FULL_PERCENT;
  }
  StartTween();
}

void ProgressBar::SetTailEffect(int effect_id, double scale, bool def_hide) {
  if (!view_) return;
  if (!tail_effect_) {
    tail_effect_ = AnimateSprite::create();
    tail_effect_->setScale(scale);
    view_->addChild(tail_effect_, TAIL_ZORDER, TAIL_ZORDER);
  }
  PlayLoopingEffect(*tail_effect_, ResPath::GetEffectUiAnimPath(effect_id));
  tail_effect_def_hide_ = def_hide;
  if (def_hide) tail_effect_->setVisible(false);
}

void ProgressBar::SetBothSideCoverImg(const std::string& img_path, Vec2 offset) {
  for (const bool is_right : {false, true}) {
    const auto cover = XUI::CreateImageView(is_right ? size_.width - offset.x : offset.x,
                                            size_.height / 2 + offset.y, img_path);
    if (!cover || !view_) return;
    cover->setFlippedX(is_right);
    view_->addChild(cover, COVER_ZORDER, COVER_ZORDER);
  }
}

void ProgressBar::StartTween() {
  if (tail_effect_def_hide_) {
    // Cancels the hiding that the previous run scheduled, which would otherwise strike during this
    // one.
    hide_tail_timer_.Reset();
    tail_effect_->setVisible(true);
  }
  start_percent_ = cur_percent_;
  distance_ = target_percent_ - cur_percent_;
  if (std::abs(distance_) <= MAX_INSTANT_DISTANCE) return StopTween();

  const double duration = distance_ > 0 ? distance_ / FULL_PERCENT * total_time_ : RETREAT_SECONDS;
  countdown_.Start(
      "progressbar", duration, TICK_SECONDS,
      [this](double elapsed, double total) { OnTweening(elapsed, total); }, [this] { StopTween(); });
  UpdateTailEffectPosition();
}

void ProgressBar::OnTweening(double elapsed, double total) {
  cur_percent_ = start_percent_ + (total > 0 ? elapsed / total : 1) * distance_;
  // The arriving step is left to StopTween, which draws the exact target and reports completion.
  if (distance_ > 0 ? cur_percent_ >= target_percent_ : cur_percent_ <= target_percent_) return;
  Show(cur_percent_);
  // Comes last and runs from a copy, since the callback may replace itself or destroy the object.
  if (const auto callback = update_callback_) callback(cur_percent_);
}

void ProgressBar::StopTween() {
  if (tail_effect_def_hide_) {
    hide_tail_timer_ =
        GlobalTimerQuest->AddDelayTimer([this] { tail_effect_->setVisible(false); }, TAIL_LINGER_SECONDS);
  }
  countdown_.Stop();
  // Taking the value empties the cache; otherwise the second run would end in this branch again
  // and never complete.
  if (const std::optional<double> real_target = std::exchange(cache_target_percent_, {})) {
    target_percent_ = *real_target;
    Show(0);
    if (target_percent_ > 0) StartTween();
    return;
  }
  Show(target_percent_);
  if (const auto callback = complete_callback_) callback();
}

void ProgressBar::Show(double percent) {
  cur_percent_ = percent;
  if (view_) view_->setPercent(percent);
  UpdateTailEffectPosition();
}

void ProgressBar::UpdateTailEffectPosition() {
  if (!tail_effect_) return;
  tail_effect_->setPosition(Vec2{cur_percent_ / FULL_PERCENT * size_.width, size_.height / 2} +
                            effect_offset_);
}

}  // namespace ostrel
