/*
 * Turns the phases of a touch into the pressed state, the virtual hooks and the listener calls,
 * and draws a pressed widget larger when asked to. Real and simulated touches share handleTouch(),
 * so both keep the same order of calls.
 */
#include "engine/widgets/Widget.h"

#include "engine/render/Canvas.h"

namespace ostrel {

void Widget::setEnabled(bool enabled) {
  is_enabled_ = enabled;
  onEnabledChanged();
}

bool Widget::hitTest(Vec2 point) const {
  const Rect box{{}, getContentSize()};
  const Affine to_screen = getNodeToWorldTransform();
  // The point is taken back into the node's own space, which makes the test right for rotated or
  // scaled widgets too. A transform scaled to zero has no inverse and so hits nothing.
  return !box.isEmpty() && to_screen.isInvertible() && box.containsPoint(to_screen.inverse().apply(point));
}

void Widget::performClick() {
  const Size size = getContentSize();
  const Vec2 centre = convertToWorldSpace({size.width / 2, size.height / 2});
  const Touch touch{.id = 0, .start = centre, .previous = centre, .location = centre};
  // notify() holds the widget just for its own call; this reference carries it from Began to Ended
  // if a listener removes it.
  const NodePtr keep_alive = shared_from_this();
  handleTouch(XuiTouchEventType::Began, touch, false);
  handleTouch(XuiTouchEventType::Ended, touch, true);
}

void Widget::visit(Canvas& canvas, const DrawState& parent) {
  if (!is_pressed_ || !is_hitted_scale_) return Node::visit(canvas, parent);
  // Only the picture grows: the widget's own scale stays free for its owner and its actions.
  const Vec2 shift = getBoundingBox().center() * (1 - hitted_scale_);
  DrawState grown = parent;
  // The shift keeps the centre in place: with the centre at x = 50 and a scale of 1.1 it is -5,
  // and 50 * 1.1 - 5 is 50 again.
  grown.transform = parent.transform * Affine{hitted_scale_, 0, 0, hitted_scale_, shift.x, shift.y};
  Node::visit(canvas, grown);
}

void Widget::handleTouch(XuiTouchEventType type, const Touch& touch, bool may_click) {
  using enum XuiTouchEventType;
  // Sliding off the widget releases it and sliding back presses it again; Ended and Canceled both
  // release it. This is set before the hooks and listeners run, so they see the new state.
  is_pressed_ = type == Began || (type == Moved && hitTest(touch.location));
  const bool is_click = type == Ended && may_click;
  onTouch(type, touch);
  if (is_click) onClick();
  notify(touch_listener_, *this, type, touch);
  if (is_click) notify(click_listener_);
}

}  // namespace ostrel
