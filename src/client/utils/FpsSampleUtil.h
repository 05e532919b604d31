#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Measures the frame rate and, while a scene is shown, watches for it staying low. A low reading opens a
// ten-second window of samples; when a fifth of them or more are low, a warning is raised.
class FpsSampleUtil : public Singleton<FpsSampleUtil>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 1;

  FpsSampleUtil();

  // Frames per second over the last tenth of a second; 0 until the first measurement.
  double GetFps() const { return frame_rate_; }

  // True switches the watch on. False switches it off and discards the window under way; a warning in
  // force stays in force.
  void SetFpsSampleInvalid(bool invalid);

  // Called with the share of low samples (0.2 to 1) at the end of every window that reaches the limit.
  void SetLowFpsWarnCallback(std::function<void(double low_share)> callback) {
    low_fps_warn_callback_ = std::move(callback);
  }

  // Called when the rate is good again, no sooner than ten seconds after the last warning.
  void SetCancleLowFpsWarnCallback(std::function<void()> callback) {
    cancle_low_fps_warn_callback_ = std::move(callback);
  }

  void Update(double now_time, double elapse_time) override;

 private:
  struct Window {
    double start_time = 0;
    double prve_sample_time = 0;
    int total_times = 0;
    int low_rate_times = 0;
  };

  void Measure(double elapse_time);
  void Watch(double now_time);
  void EndWindow(double now_time);
  void Withdraw();

  int frames_ = 0;
  double accum_dt_ = 0;
  double frame_rate_ = 0;

  bool is_watching_ = false;
  std::optional<Window> window_;
  std::optional<double> prve_warn_time_;  // Set while a warning is in force.
  std::function<void(double)> low_fps_warn_callback_;
  std::function<void()> cancle_low_fps_warn_callback_;
};

}  // namespace ostrel
