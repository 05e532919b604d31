/*
 * Touches reach the area directly or through a child, and both ways lead to Follow while the
 * finger moves. Finish starts the spring home and reports a swipe if the drag was long enough.
 */
#include "client/gameui/widgets/SwipeArea.h"

#include <cmath>

#include "engine/actions/Actions.h"

namespace ostrel {

namespace {
constexpr int SPRING_TAG = 0x5A1E;

bool IsSideways(const Touch& touch, double points) {
  const Vec2 moved = touch.location - touch.start;
  // With 60 points asked, a move of (-60, 20) counts and one of (60, 60) does not.
  return std::abs(moved.x) >= points && std::abs(moved.x) > std::abs(moved.y);
}
}  // namespace

std::shared_ptr<SwipeArea> SwipeArea::create(Size size) {
  auto area = std::make_shared<SwipeArea>();
  area->setContentSize(size);
  area->setTouchEnabled(true);
  return area;
}

void SwipeArea::SetHome(Vec2 home) {
  home_ = home;
  setPosition(home.x, home.y);
}

void SwipeArea::onTouch(XuiTouchEventType type, const Touch& touch) {
  switch (type) {
    case XuiTouchEventType::Began:
      is_dragging_ = true;
      // A spring still running would pull the area away from the finger.
      stopActionByTag(SPRING_TAG);
      return;
    case XuiTouchEventType::Moved:
      is_dragging_ = true;
      return Follow(touch);
    case XuiTouchEventType::Ended:
    case XuiTouchEventType::Canceled:
      return Finish(touch);
  }
}

// A child's touch becomes the area's once it moves far enough sideways; the child's tap is then cancelled.
bool SwipeArea::onDescendantTouch(XuiTouchEventType type, const Touch& touch) {
  if (type != XuiTouchEventType::Moved || is_dragging_ || !IsSideways(touch, TAKE_POINTS)) return false;
  is_dragging_ = true;
  stopActionByTag(SPRING_TAG);
  Follow(touch);
  return true;
}

void SwipeArea::Follow(const Touch& touch) {
  // The offset is the whole drag measured from home, so steps do not add up and the height stays
  // fixed.
  setPosition(home_.x + (touch.location.x - touch.start.x), home_.y);
}

void SwipeArea::Finish(const Touch& touch) {
  if (!is_dragging_) return;
  is_dragging_ = false;
  auto spring = MoveTo::create(SPRING_SECONDS, home_);
  spring->setTag(SPRING_TAG);
  runAction(spring);
  if (!listener_ || !IsSideways(touch, SWIPE_POINTS)) return;
  // The listener runs last, after the drag state is cleared and the spring started.
  listener_(touch.location.x < touch.start.x ? 1 : -1);
}

}  // namespace ostrel
