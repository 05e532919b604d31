#pragma once

#include "engine/widgets/Widget.h"

namespace ostrel {

enum class ScrollDir { Vertical = 1, Horizontal = 2, Both = 3 };
enum class ScrollPace { Easing, Steady };  // Whether a timed scroll slows down towards its end.
enum class XuiScrollEventType { Scrolling = 0, Stopped = 1 };

// A window, anchored at its bottom-left corner, onto an inner container that is never smaller than it.
// `addChild` and its kin work on that container. A position is that of the container's bottom-left corner in
// the view: x runs from 0 (left edge showing) down, y from 0 (bottom edge showing) down.
class XScrollView : public Widget {
 public:
  // Scrolling comes with every change of the position; Stopped when a drag or a timed scroll has come to
  // rest.
  using ScrollListener = std::function<void(XScrollView& sender, XuiScrollEventType type, Vec2 position)>;

  static std::shared_ptr<XScrollView> create(ScrollDir direction = ScrollDir::Vertical);

  explicit XScrollView(ScrollDir direction);

  ScrollDir getScrollDirection() const { return direction_; }
  // Whether a drag may pull the content past its edge, from where it springs back.
  void setBounceEnabled(bool enabled) { is_bounce_enabled_ = enabled; }
  bool isBounceEnabled() const { return is_bounce_enabled_; }
  void addScrollEventListener(ScrollListener listener) { scroll_listener_ = std::move(listener); }

  const NodePtr& getInnerContainer() const { return inner_; }
  // Both resizes keep the distance scrolled from the top left, as far as the new size allows.
  void setInnerContainerSize(Size size);
  void setContentSize(Size size) override;
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  Vec2 getInnerPosition() const { return inner_->getPosition(); }

  // These two take the position as it is, even past an edge; with `bounce` the content then springs back.
  void jumpToPosition(Vec2 position);
  void scrollToPosition(Vec2 position, double seconds, bool bounce = false,
                        ScrollPace pace = ScrollPace::Easing);

  void jumpToTop() { jumpToPercentVertical(0); }
  void jumpToBottom() { jumpToPosition({getInnerPosition().x, 0}); }
  void jumpToLeft() { jumpToPosition({0, getInnerPosition().y}); }
  void jumpToRight() { jumpToPosition({lowestPosition().x, getInnerPosition().y}); }
  // Percents count from the top and from the left, and are kept within 0 and 100.
  void jumpToPercentVertical(double percent) { scrollToPercentVertical(percent, 0); }
  void jumpToPercentHorizontal(double percent) { scrollToPercentHorizontal(percent, 0); }
  void scrollToPercentVertical(double percent, double seconds);
  void scrollToPercentHorizontal(double percent, double seconds, ScrollPace pace = ScrollPace::Easing);

 protected:
  // A phase of a touch on the view or on anything in it; `dragged` once that touch has scrolled the view.
  virtual void onContentTouch(XuiTouchEventType, const Touch&, bool /*dragged*/) {}
  // The finger has left after dragging over `distance`; `velocity` is in points a second.
  virtual void onDragEnded(Vec2 distance, Vec2 velocity);
  virtual void onStopped();

  bool isHorizontal() const { return direction_ == ScrollDir::Horizontal; }
  void onTouch(XuiTouchEventType type, const Touch& touch) override;
  bool onDescendantTouch(XuiTouchEventType type, const Touch& touch) override;
  bool keepsTouch(const Touch& touch) const override;
  bool onWheel(double notches) override;
  void update(double dt) override;

 private:
  Vec2 lowestPosition() const;
  Vec2 withinEdges(Vec2 position) const;
  Vec2 alongDirection(Vec2 screen_from, Vec2 screen_to) const;
  void resize(Size view, Size inner);
  void moveInner(Vec2 position);
  bool isDrag(const Touch& touch) const;
  bool drag(const Touch& touch);

  ScrollDir direction_;
  NodePtr inner_ = Node::create();
  Size wanted_inner_size_;
  ScrollListener scroll_listener_;
  Vec2 dragged_this_frame_;
  Vec2 velocity_;
  bool is_bounce_enabled_ = false;
  bool is_dragging_ = false;
};

}  // namespace ostrel
