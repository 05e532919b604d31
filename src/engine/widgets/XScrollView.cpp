/*
 * Moves an inner container behind a clipped window by drag, wheel, jump or timed glide. Positions
 * at rest lie between `lowestPosition` and 0 on each axis, and `withinEdges` clamps to that range.
 * Touches on the view and on its descendants meet in `drag`; `update` measures the finger's speed
 * meanwhile, and `onDragEnded` turns it into a glide. These moves pass through `moveInner`, which
 * tells the listener, whereas a resize sets the position silently.
 */
#include "engine/widgets/XScrollView.h"

#include <algorithm>

#include "engine/Percent.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double DRAG_THRESHOLD = 10;     // A finger that moves less is still tapping.
constexpr double OVERSCROLL_SHARE = 0.4;  // How much of a drag past the edge the content follows.
constexpr double GLIDE_SECONDS = 0.5;
constexpr double GLIDE_EASE_RATE = 2;
constexpr double POINTS_PER_NOTCH = 60;

}  // namespace

std::shared_ptr<XScrollView> XScrollView::create(ScrollDir direction) {
  return std::make_shared<XScrollView>(direction);
}

XScrollView::XScrollView(ScrollDir direction) : direction_(direction) {
  setTouchEnabled(true);
  setClippingEnabled(true);
  // The container has to be added before it becomes the child host, since `addChild` works on the
  // container from then on.
  addChild(inner_);
  setChildHost(inner_.get());
}

void XScrollView::setInnerContainerSize(Size size) {
  resize(getContentSize(), size);
}

void XScrollView::setContentSize(Size size) {
  // Passes the size asked for, not the enlarged one: content 50 high fills a view of 200, and
  // shrinks with it when the view becomes 100.
  resize(size, wanted_inner_size_);
}

void XScrollView::jumpToPosition(Vec2 position) {
  // A glide left running would pull the content away again at its next step.
  inner_->stopAllActions();
  moveInner(position);
}

void XScrollView::scrollToPosition(Vec2 position, double seconds, bool bounce, ScrollPace pace) {
  // Written as a negation so that NaN jumps too.
  if (!(seconds > 0)) return jumpToPosition(bounce ? withinEdges(position) : position);
  // The container holds the action and the view holds the container, so a strong pointer here
  // would form a cycle while the glide lasts.
  const std::weak_ptr self = std::static_pointer_cast<XScrollView>(shared_from_this());
  const auto glide = [self, from = getInnerPosition(), position, bounce](double progress) {
    const auto view = self.lock();
    if (!view) return;
    // Uses `moveInner` because `jumpToPosition` would stop the very action that is running; the
    // last step takes `position` itself, free of rounding.
    view->moveInner(progress < 1 ? from + (position - from) * progress : position);
    if (progress < 1) return;
    const Vec2 rest = bounce ? view->withinEdges(position) : position;
    // The way back is a second glide without `bounce`, so it ends in `onStopped`.
    rest == position ? view->onStopped() : view->scrollToPosition(rest, GLIDE_SECONDS);
  };
  inner_->stopAllActions();
  const ActionPtr steady = Tween::create(seconds, glide);
  inner_->runAction(pace == ScrollPace::Steady ? steady : EaseOut::create(steady, GLIDE_EASE_RATE));
}

void XScrollView::scrollToPercentVertical(double percent, double seconds) {
  // With content 300 high in a view of 100 the lowest y is -200: 0 percent gives -200, 25 gives
  // -150 and 100 gives 0.
  scrollToPosition({getInnerPosition().x, lowestPosition().y * (1 - ClampPercent(percent) / FULL_PERCENT)},
                   seconds);
}

void XScrollView::scrollToPercentHorizontal(double percent, double seconds, ScrollPace pace) {
  scrollToPosition({lowestPosition().x * ClampPercent(percent) / FULL_PERCENT, getInnerPosition().y}, seconds,
                   false, pace);
}

// At 400 points a second the glide covers 400 * 0.5 / 2 = 100 points, less where an edge is
// nearer. Content that has nowhere to go reports its stop at once.
void XScrollView::onDragEnded(Vec2, Vec2 velocity) {
  // An ease-out glide that starts at the finger's speed covers this distance.
  const Vec2 rest = withinEdges(getInnerPosition() + velocity * (GLIDE_SECONDS / GLIDE_EASE_RATE));
  rest == getInnerPosition() ? onStopped() : scrollToPosition(rest, GLIDE_SECONDS);
}

void XScrollView::onStopped() {
  notify(scroll_listener_, *this, XuiScrollEventType::Stopped, getInnerPosition());
}

void XScrollView::onTouch(XuiTouchEventType type, const Touch& touch) {
  if (type == XuiTouchEventType::Moved) drag(touch);
  // Read after `drag` may have set the flag and before the end clears it, so `onContentTouch`
  // still learns that an ending touch had scrolled.
  const bool dragged = is_dragging_;
  if (dragged && (type == XuiTouchEventType::Ended || type == XuiTouchEventType::Canceled)) {
    is_dragging_ = false;
    onDragEnded(alongDirection(touch.start, touch.location), velocity_);
  }
  onContentTouch(type, touch, dragged);
}

bool XScrollView::onDescendantTouch(XuiTouchEventType type, const Touch& touch) {
  if (is_dragging_) return false;  // Another finger has the view.
  if (type == XuiTouchEventType::Moved) return drag(touch);
  onContentTouch(type, touch, false);
  return false;
}

bool XScrollView::keepsTouch(const Touch& touch) const {
  return Widget::keepsTouch(touch) || isDrag(touch);
}

bool XScrollView::onWheel(double notches) {
  const double points = notches * POINTS_PER_NOTCH;
  const Vec2 target = withinEdges(getInnerPosition() + (isHorizontal() ? Vec2{points, 0} : Vec2{0, -points}));
  if (target == getInnerPosition()) return false;
  jumpToPosition(target);
  return true;
}

void XScrollView::update(double dt) {
  if (!is_dragging_) return;
  // Averages the old speed with this frame's: 5 points in 0.01 s from rest give 250, then 375. A
  // finger held still halves it each frame, so a pause before lifting shortens the glide. With no
  // time passed, the distance waits for the next frame.
  if (dt > 0) velocity_ = (velocity_ + std::exchange(dragged_this_frame_, {}) / dt) / 2;
  requestUpdate();
}

Vec2 XScrollView::lowestPosition() const {
  const Size view = getContentSize();
  const Size inner = getInnerContainerSize();
  // The cap at 0 also keeps the lower bound of `std::clamp` from exceeding the upper one.
  return {std::min(0.0, view.width - inner.width), std::min(0.0, view.height - inner.height)};
}

Vec2 XScrollView::withinEdges(Vec2 position) const {
  const Vec2 lowest = lowestPosition();
  return {std::clamp(position.x, lowest.x, 0.0), std::clamp(position.y, lowest.y, 0.0)};
}

Vec2 XScrollView::alongDirection(Vec2 screen_from, Vec2 screen_to) const {
  const Vec2 step = convertToNodeSpace(screen_to) - convertToNodeSpace(screen_from);
  return {direction_ == ScrollDir::Vertical ? 0 : step.x, isHorizontal() ? 0 : step.y};
}

void XScrollView::resize(Size view, Size inner) {
  // Taken before the sizes change: at y = -150 with a lowest y of -200 the view is 50 below the
  // top, and when the lowest becomes -300, y becomes -250.
  const double below_top = getInnerPosition().y - lowestPosition().y;
  wanted_inner_size_ = inner;
  Widget::setContentSize(view);
  inner_->setContentWH(std::max(inner.width, view.width), std::max(inner.height, view.height));
  inner_->setPosition(withinEdges({getInnerPosition().x, lowestPosition().y + below_top}));
}

void XScrollView::moveInner(Vec2 position) {
  if (position == getInnerPosition()) return;
  inner_->setPosition(position);
  notify(scroll_listener_, *this, XuiScrollEventType::Scrolling, position);
}

bool XScrollView::isDrag(const Touch& touch) const {
  // A drag under way stays one even when the finger comes back to its start.
  return is_dragging_ || alongDirection(touch.start, touch.location).length() >= DRAG_THRESHOLD;
}

bool XScrollView::drag(const Touch& touch) {
  if (!isDrag(touch)) return false;
  // The first step counts from where the touch began, so the distance spent reaching the threshold
  // is not lost.
  const Vec2 step = alongDirection(is_dragging_ ? touch.previous : touch.start, touch.location);
  if (!is_dragging_) {
    is_dragging_ = true;
    velocity_ = dragged_this_frame_ = {};
    requestUpdate();
  }
  dragged_this_frame_ += step;
  const Vec2 wanted = getInnerPosition() + step;
  const Vec2 inside = withinEdges(wanted);
  // The overscroll so far has been damped already.
  const Vec2 over = getInnerPosition() - withinEdges(getInnerPosition());
  // Only the new part is damped: content 10 past the edge and pulled 20 further comes to 10 + 20 *
  // 0.4 = 18.
  const Vec2 damped = over + (wanted - inside - over) * OVERSCROLL_SHARE;
  jumpToPosition(is_bounce_enabled_ && wanted != inside ? inside + damped : inside);
  return true;
}

}  // namespace ostrel
