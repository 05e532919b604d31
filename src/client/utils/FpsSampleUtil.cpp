/*
 * Averages the frame rate over short intervals and, while watching, warns when too many samples
 * are low. A low rate opens a window; samples are taken until it ends, and their low share
 * decides. A later window with a smaller share, or a quiet spell without one, withdraws the
 * warning once it is old enough.
 */
#include "client/utils/FpsSampleUtil.h"

namespace ostrel {
namespace {

constexpr double MEASURE_INTERVAL = 0.1;
constexpr double LOW_FPS = 25;
constexpr double WARN_SHARE = 0.2;
constexpr double WINDOW_TIME = 10;
constexpr double SAMPLE_GAP = 0.2;
constexpr double MIN_WARNING_TIME = 10;

}  // namespace

FpsSampleUtil::FpsSampleUtil()
    : Singleton(this, "FpsSampleUtil", OnDuplicate::KEEP_FIRST, " FpsSampleUtil has been created.") {
  if (IsInstance()) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void FpsSampleUtil::SetFpsSampleInvalid(bool invalid) {
  is_watching_ = invalid;
  if (!is_watching_) window_.reset();
}

void FpsSampleUtil::Update(double now_time, double elapse_time) {
  Measure(elapse_time);
  if (is_watching_) Watch(now_time);
}

void FpsSampleUtil::Measure(double elapse_time) {
  ++frames_;
  accum_dt_ += elapse_time;
  if (accum_dt_ <= MEASURE_INTERVAL) return;
  frame_rate_ = frames_ / accum_dt_;
  frames_ = 0;
  accum_dt_ = 0;
}

void FpsSampleUtil::Watch(double now_time) {
  const bool is_low = frame_rate_ <= LOW_FPS;
  if (frame_rate_ == 0 || (!window_ && !is_low)) {
    if (prve_warn_time_ && now_time - *prve_warn_time_ > MIN_WARNING_TIME) Withdraw();
    return;
  }
  if (!window_) window_ = Window{.start_time = now_time};
  // The first sample is taken as the window opens, so EndWindow never divides by zero.
  if (window_->total_times == 0 || now_time - window_->prve_sample_time >= SAMPLE_GAP) {
    window_->prve_sample_time = now_time;
    ++window_->total_times;
    if (is_low) ++window_->low_rate_times;
  }
  if (now_time - window_->start_time >= WINDOW_TIME) EndWindow(now_time);
}

void FpsSampleUtil::EndWindow(double now_time) {
  const double low_share = static_cast<double>(window_->low_rate_times) / window_->total_times;
  window_.reset();
  // 10 low samples of 50 are a share of 0.2, just enough to warn; the warning time is then
  // renewed.
  if (low_share >= WARN_SHARE) {
    prve_warn_time_ = now_time;
    // Called through a copy, so that a callback may replace itself while it runs.
    if (const auto callback = low_fps_warn_callback_) callback(low_share);
  } else if (prve_warn_time_ && now_time - *prve_warn_time_ >= MIN_WARNING_TIME) {
    Withdraw();
  }
}

void FpsSampleUtil::Withdraw() {
  prve_warn_time_.reset();
  if (const auto callback = cancle_low_fps_warn_callback_) callback();
}

}  // namespace ostrel
