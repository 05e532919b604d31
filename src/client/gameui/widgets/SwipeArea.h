#pragma once

#include <functional>
#include <memory>

#include "engine/widgets/Widget.h"

namespace ostrel {

// A touch area that follows a sideways drag of the finger, whether the drag begins on the area or on a child,
// and springs back to its place when the finger lifts. A drag of at least SWIPE_POINTS reports a swipe: +1
// for one to the left (on to the next page), -1 for one to the right. A shorter drag, or a mostly upright
// one, leaves the children's taps alone.
class SwipeArea : public Widget {
 public:
  static constexpr double TAKE_POINTS = 10;   // A sideways move this long takes the touch from a child.
  static constexpr double SWIPE_POINTS = 60;  // A drag this long is a swipe.
  static constexpr double SPRING_SECONDS = 0.15;
  using SwipeListener = std::function<void(int direction)>;

  static std::shared_ptr<SwipeArea> create(Size size);

  void SetSwipeListener(SwipeListener listener) { listener_ = std::move(listener); }
  // Where the area rests; a drag moves it sideways from there.
  void SetHome(Vec2 home);

 protected:
  void onTouch(XuiTouchEventType type, const Touch& touch) override;
  bool onDescendantTouch(XuiTouchEventType type, const Touch& touch) override;

 private:
  void Follow(const Touch& touch);
  void Finish(const Touch& touch);

  SwipeListener listener_;
  Vec2 home_;
  bool is_dragging_ = false;
};

}  // namespace ostrel
