#pragma once

#include "engine/Percent.h"
#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// A ball that the player drags along a bar, anchored at its centre.
class XSlider : public Widget {
 public:
  using Listener = std::function<void(XSlider& sender, double percent)>;

  // Null, with a logged error, when the ball or the bar is missing.
  static std::shared_ptr<XSlider> create(const std::string& ball, const std::string& progress,
                                         const std::string& bar, bool is_plist = true);
  static std::shared_ptr<XSlider> create9Sprite(Size size, const std::string& ball,
                                                const std::string& progress, const std::string& bar,
                                                const Rect& progress_caps = {}, const Rect& bar_caps = {},
                                                bool is_plist = true);

  void setPercent(double percent) { percent_ = ClampPercent(percent, max_percent_); }
  double getPercent() const { return percent_; }
  // How far along the bar the ball may go.
  void setMaxPercent(double percent);
  // Hears of the changes that a touch makes, in whole percents.
  void addSliderEventListener(Listener listener) { listener_ = std::move(listener); }

  bool hitTest(Vec2 point) const override;

 protected:
  void onTouch(XuiTouchEventType type, const Touch& touch) override;
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Vec2 ballCenter() const;

  Image ball_;
  Image progress_;
  Image bar_;
  Listener listener_;
  double percent_ = 0;
  double max_percent_ = FULL_PERCENT;
};

}  // namespace ostrel
