/*
 * Follows one held touch with a ball kept inside a circle, and reports it to a listener. Touch
 * phases move the ball and report Began and Ended, while Held comes from update() at intervals, so
 * a finger at rest still reports.
 */
#include "engine/widgets/XJoystick.h"

namespace ostrel {

std::shared_ptr<XJoystick> XJoystick::create(const std::string& background, const std::string& ball,
                                             bool is_plist) {
  auto stick = std::make_shared<XJoystick>();
  if (!stick->background_.load(background, is_plist) || !stick->ball_.load(ball, is_plist)) return nullptr;
  stick->setContentSize(stick->background_.size());
  stick->setAnchorPoint(ANCHOR_CENTER);
  stick->setTouchEnabled(true);
  // Keeps a scroll view around the stick from taking over the drag.
  stick->setPropagateTouchEvents(false);
  return stick;
}

void XJoystick::onTouch(XuiTouchEventType type, const Touch& touch) {
  is_held_ = type == XuiTouchEventType::Began || type == XuiTouchEventType::Moved;
  // The offset is reset before the listener runs: it receives the last offset, while
  // getBallOffset() already gives zero.
  if (!is_held_) return notify(listener_, *this, XuiJoystickEventType::Ended, std::exchange(offset_, {}));

  const double radius = getContentSize().width / 2;
  offset_ = convertToNodeSpace(touch.location) - getContentSize().center();
  // Shortens the offset to the rim but keeps its direction: with a radius of 50, (60, 80) has
  // length 100 and becomes (30, 40).
  if (offset_.length() > radius) offset_ = offset_ * (radius / offset_.length());
  if (type == XuiTouchEventType::Began) {
    since_event_ = 0;
    requestUpdate();
    notify(listener_, *this, XuiJoystickEventType::Began, offset_);
  }
}

void XJoystick::update(double dt) {
  if (!is_held_) return;
  // Each update asks for the next one, and the chain ends once the ball is let go.
  requestUpdate();
  since_event_ += dt;
  if (since_event_ < event_interval_) return;
  // Time beyond the interval is dropped: with steps of 0.04 and an interval of 0.1, Held comes
  // every 0.12 seconds.
  since_event_ = 0;
  notify(listener_, *this, XuiJoystickEventType::Held, offset_);
}

void XJoystick::draw(Canvas& canvas, const DrawState& state) {
  background_.draw(canvas, state, {{}, getContentSize()}, getColor());
  ball_.drawCentred(canvas, state, getContentSize().center() + offset_, getColor());
}

}  // namespace ostrel
