#pragma once

#include "engine/Node.h"
#include "engine/input/Touch.h"

namespace ostrel {

// A node that can take touches: the base of every X widget. A touch goes to the frontmost touch-enabled
// widget under it, a child before its parent, and stays with that widget until it ends.
class Widget : public Node {
 public:
  static constexpr double LONG_TOUCH_SECONDS = 0.5;
  using ClickListener = std::function<void()>;
  using TouchListener = std::function<void(Widget& sender, XuiTouchEventType type, const Touch& touch)>;

  static std::shared_ptr<Widget> create() { return std::make_shared<Widget>(); }

  void setTouchEnabled(bool enabled) { is_touch_enabled_ = enabled; }
  bool isTouchEnabled() const { return is_touch_enabled_; }
  // A disabled widget, and all below it, takes no touches; buttons and check boxes also look disabled.
  void setEnabled(bool enabled);
  bool isEnabled() const { return is_enabled_; }
  // Whether a scroll view around this widget may take its touch over; it may unless told otherwise.
  void setPropagateTouchEvents(bool propagate) { propagates_touches_ = propagate; }

  // A widget has one listener of each kind: a later one replaces it.
  // A click is a touch that ends on the widget; it follows the touch listener's Ended.
  void addClickEventListener(ClickListener listener) { click_listener_ = std::move(listener); }
  bool hasClickEventListener() const { return click_listener_ != nullptr; }
  // A touch that is lifted off the widget, or taken over by a scroll view, ends as Canceled.
  void addTouchEventListener(TouchListener listener) { touch_listener_ = std::move(listener); }
  // Called once a touch has rested on the widget for LONG_TOUCH_SECONDS; that touch gives no click.
  void addLongTouchEventListener(ClickListener listener) { long_touch_listener_ = std::move(listener); }
  // With a give-way listener the touch-enabled widget takes no touch of its own: a touch that comes down on it
  // (and on none of its touchable children) calls the listener and goes on to what lies under it. An empty
  // listener makes the widget take its touches again.
  void addGiveWayListener(ClickListener listener) { give_way_listener_ = std::move(listener); }
  bool givesWay() const { return give_way_listener_ != nullptr; }

  // Whether, and how much, the widget is drawn larger while it is pressed.
  void setIsHittedScale(bool enabled) { is_hitted_scale_ = enabled; }
  bool isHittedScale() const { return is_hitted_scale_; }
  void setHittedScale(double scale) { hitted_scale_ = scale; }
  double getHittedScale() const { return hitted_scale_; }
  bool isPressed() const { return is_pressed_; }

  // Whether a point of the screen lies on the widget.
  virtual bool hitTest(Vec2 point) const;
  // Plays a whole tap at the widget's centre, as if the player had made it (touch and click listeners).
  void performClick();

  void visit(Canvas& canvas, const DrawState& parent) override;

 protected:
  // A phase of the widget's own touch, before the listeners hear of it.
  virtual void onTouch(XuiTouchEventType, const Touch&) {}
  // A click, before the listeners hear of it.
  virtual void onClick() {}
  // A phase of a touch that a descendant holds. Answering true to Moved takes the touch over.
  virtual bool onDescendantTouch(XuiTouchEventType, const Touch&) { return false; }
  // Whether the widget keeps its moving touch from the scroll views around it.
  virtual bool keepsTouch(const Touch&) const { return !propagates_touches_; }
  // Answers whether the widget used the turn of the mouse wheel; positive is away from the user.
  virtual bool onWheel(double /*notches*/) { return false; }
  virtual void onEnabledChanged() {}
  // Whether a second finger may come down while the first is held.
  virtual bool takesManyTouches() const { return false; }

  // Calls a copy of `listener`, which may replace itself or have this widget removed.
  template <class Listener, class... Args>
  void notify(Listener listener, Args&&... args) {
    const NodePtr keep_alive = shared_from_this();
    if (listener) listener(std::forward<Args>(args)...);
  }

 private:
  friend class InputDispatcher;
  static constexpr double DEFAULT_HITTED_SCALE = 1.1;

  void handleTouch(XuiTouchEventType type, const Touch& touch, bool may_click);

  ClickListener click_listener_;
  ClickListener long_touch_listener_;
  ClickListener give_way_listener_;
  TouchListener touch_listener_;
  double hitted_scale_ = DEFAULT_HITTED_SCALE;
  bool is_touch_enabled_ = false;
  bool is_enabled_ = true;
  bool propagates_touches_ = true;
  bool is_hitted_scale_ = false;
  bool is_pressed_ = false;
};

using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace ostrel
