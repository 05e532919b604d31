/*
 * Turns a touch along the bar into a percent and draws the ball at that place. percent_ is the
 * state they share: onTouch and setMaxPercent change it through setPercent, which clamps it, and
 * ballCenter turns it back into a position for hitTest and draw. The content width is the scale in
 * both directions.
 */
#include "engine/widgets/XSlider.h"

#include <cmath>

namespace ostrel {

std::shared_ptr<XSlider> XSlider::create(const std::string& ball, const std::string& progress,
                                         const std::string& bar, bool is_plist) {
  auto slider = std::make_shared<XSlider>();
  if (!slider->ball_.load(ball, is_plist) || !slider->bar_.load(bar, is_plist)) return nullptr;
  // The result is not checked, so a slider without a progress picture is still created.
  slider->progress_.load(progress, is_plist);
  slider->setContentSize(slider->bar_.size());
  slider->setAnchorPoint(ANCHOR_CENTER);
  slider->setTouchEnabled(true);
  slider->setPropagateTouchEvents(false);
  return slider;
}

std::shared_ptr<XSlider> XSlider::create9Sprite(Size size, const std::string& ball,
                                                const std::string& progress, const std::string& bar,
                                                const Rect& progress_caps, const Rect& bar_caps,
                                                bool is_plist) {
  auto slider = create(ball, progress, bar, is_plist);
  if (!slider) return nullptr;
  slider->progress_ = {slider->progress_.frame, true, progress_caps};
  slider->bar_ = {slider->bar_.frame, true, bar_caps};
  slider->setContentSize(size);
  return slider;
}

void XSlider::setMaxPercent(double percent) {
  max_percent_ = ClampPercent(percent);
  // Clamps the current percent again, so a lower limit pulls the ball back; the listener is not
  // told.
  setPercent(percent_);
}

bool XSlider::hitTest(Vec2 point) const {
  // At 0 percent half of the ball lies left of the bar, so its own rectangle counts as well.
  const Rect ball{ballCenter() - ball_.size().center(), ball_.size()};
  return Widget::hitTest(point) || ball.containsPoint(convertToNodeSpace(point));
}

void XSlider::onTouch(XuiTouchEventType type, const Touch& touch) {
  const double width = getContentSize().width;
  if (type == XuiTouchEventType::Canceled || width <= 0) return;
  const double before = percent_;
  setPercent(std::round(convertToNodeSpace(touch.location).x / width * FULL_PERCENT));
  // Dragging on past the limit gives the same clamped percent again, which stays silent.
  if (percent_ != before) notify(listener_, *this, percent_);
}

void XSlider::draw(Canvas& canvas, const DrawState& state) {
  const Rect box{{}, getContentSize()};
  bar_.draw(canvas, state, box, getColor());
  progress_.draw(canvas, state, box, getColor(), Rect{0, 0, ballCenter().x, box.height});
  ball_.drawCentred(canvas, state, ballCenter(), getColor());
}

Vec2 XSlider::ballCenter() const {
  return {getContentSize().width * percent_ / FULL_PERCENT, getContentSize().height / 2};
}

}  // namespace ostrel
