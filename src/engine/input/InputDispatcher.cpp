/*
 * Routes touches, wheel steps, keys and text to widgets. A touch is bound at its start to the
 * frontmost widget that accepts it, and a track under the finger's id carries it through moves
 * until it is lifted or cancelled. On each move the touchable ancestors may take it over, as when
 * a drag that began on a child turns into its parent's. Handlers may change the widget tree or
 * call back in here, so tracks and focus hold weak pointers, and state is copied or updated before
 * handlers run.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>

namespace ostrel {
namespace {

using enum XuiTouchEventType;

// A finger that stays this close to where it came down is resting.
constexpr double REST_RADIUS = 15;

// The frontmost touchable widget under the point. A widget that gives way is passed over, and added to
// `passed` when given.
WidgetPtr FindTarget(const NodePtr& node, Vec2 point, std::vector<WidgetPtr>* passed = nullptr) {
  if (!node->isVisible()) return nullptr;
  const WidgetPtr widget = std::dynamic_pointer_cast<Widget>(node);
  // A hidden node or a disabled widget shuts out its whole subtree, and so does a clipping node
  // when the point is outside it.
  if (widget && !widget->isEnabled()) return nullptr;
  if (node->isClippingEnabled() &&
      !Rect{{}, node->getContentSize()}.containsPoint(node->convertToNodeSpace(point))) {
    return nullptr;
  }
  const std::vector<NodePtr>& children = node->getChildren();
  // Later children are searched first, and children before their parent, so the first hit is the
  // frontmost.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (WidgetPtr target = FindTarget(*child, point, passed)) return target;
  }
  if (!widget || !widget->isTouchEnabled() || !widget->hitTest(point)) return nullptr;
  if (!widget->givesWay()) return widget;
  if (passed != nullptr) passed->push_back(widget);
  return nullptr;
}

bool IsOnScreen(const Widget& widget) {
  return widget.isRunning() && widget.isVisibleInTree();
}

bool IsTouchable(const Widget& widget) {
  return IsOnScreen(widget) && widget.isEnabled() && widget.isTouchEnabled();
}

// Ordered from the innermost outward, which the wheel, the offers and the cancelling of a taken
// touch rely on.
std::vector<WidgetPtr> TouchableAncestors(const Node& node) {
  std::vector<WidgetPtr> ancestors;
  for (Node* parent = node.getParent(); parent != nullptr; parent = parent->getParent()) {
    auto widget = std::dynamic_pointer_cast<Widget>(parent->shared_from_this());
    if (widget && widget->isTouchEnabled()) ancestors.push_back(std::move(widget));
  }
  return ancestors;
}

std::vector<std::weak_ptr<Widget>> Weak(const std::vector<WidgetPtr>& widgets) {
  return {widgets.begin(), widgets.end()};
}

}  // namespace

void InputDispatcher::TouchBegan(int id, Vec2 point) {
  // An id still tracked from an earlier touch is cancelled first, so its widgets hear an end
  // before the new beginning.
  TouchCancelled(id);
  // The widgets that give way hear of the touch first; what they do (a layer that closes) may change what
  // lies under the point.
  std::vector<WidgetPtr> passed;
  WidgetPtr target = FindTarget(root_.shared_from_this(), point, &passed);
  for (const WidgetPtr& giving_way : passed) giving_way->notify(giving_way->give_way_listener_);
  // This search collects nothing, so the widgets that give way are passed over without being
  // notified again.
  if (!passed.empty()) target = WidgetAt(point);
  if (target != GetFocus()) ClearFocus();
  if (!target) return;
  const auto holds_target = [&](const auto& entry) { return entry.second.target.lock() == target; };
  // A second finger on a widget already held gets no track, so its later moves and its end are
  // ignored.
  if (!target->takesManyTouches() && std::ranges::any_of(tracks_, holds_target)) return;

  const Touch touch{id, point, point, point};
  const Ancestors ancestors = Weak(TouchableAncestors(*target));
  tracks_[id] = {touch, target, ancestors};
  Deliver(target.get(), ancestors, Began, touch, false);
}

void InputDispatcher::TouchMoved(int id, Vec2 point) {
  const auto found = tracks_.find(id);
  if (found == tracks_.end()) return;
  Track& track = found->second;
  track.touch.previous = std::exchange(track.touch.location, point);
  // Once set this stays set: a finger that strays 20 points and comes back no longer counts as
  // resting.
  track.has_wandered |= (point - track.touch.start).length() > REST_RADIUS;
  // A copy, because the handlers below may change `tracks_` and leave `track` dangling.
  const Touch touch = track.touch;
  const WidgetPtr target = track.target.lock();
  // The track of a dead target stays, so that its ancestors still hear the touch end.
  if (!target) return;

  const WidgetPtr taker = OfferToAncestors(*target, touch);
  if (!taker) return target->handleTouch(Moved, touch, false);
  // The new track is stored before the old target hears of the loss. Marked as wandered, it cannot
  // become a long touch, and its lift must hit the taker to count as ended there.
  tracks_[id] = {
      .touch = touch, .target = taker, .ancestors = Weak(TouchableAncestors(*taker)), .has_wandered = true};
  target->handleTouch(Canceled, touch, false);
  // Only the widgets between the old target and the taker are told. If a list takes the touch from
  // a button in a row, the row hears Canceled, while the list and those above it go on with the
  // touch.
  for (const WidgetPtr& between : TouchableAncestors(*target)) {
    if (between == taker) break;
    between->onDescendantTouch(Canceled, touch);
  }
}

void InputDispatcher::TouchEnded(int id, Vec2 point) {
  const auto found = tracks_.find(id);
  // A lift at a new point first counts as a move, so wandering and a takeover are settled before
  // the end is judged. Finish looks the id up again, since that move may have replaced the track.
  if (found != tracks_.end() && found->second.touch.location != point) TouchMoved(id, point);
  Finish(id, true);
}

void InputDispatcher::TouchCancelled(int id) {
  Finish(id, false);
}

void InputDispatcher::Wheel(Vec2 point, double notches) {
  const WidgetPtr target = WidgetAt(point);
  if (!target || target->onWheel(notches)) return;
  for (const WidgetPtr& ancestor : TouchableAncestors(*target)) {
    if (ancestor->onWheel(notches)) return;
  }
}

void InputDispatcher::Text(std::string_view text) {
  if (TextInput* input = FocusedInput()) input->onText(text);
}

void InputDispatcher::KeyPressed(int key_code) {
  if (TextInput* input = FocusedInput()) input->onKey(key_code);
}

TextInput* InputDispatcher::FocusedInput() {
  const WidgetPtr holder = GetFocus();
  if (!holder) return nullptr;
  // `focus_input_` is a bare pointer, handed out or called only while the holder is alive; the
  // input must live at least as long as its holder.
  if (IsOnScreen(*holder)) return focus_input_;
  ClearFocus();
  return nullptr;
}

WidgetPtr InputDispatcher::WidgetAt(Vec2 point) const {
  return FindTarget(root_.shared_from_this(), point);
}

void InputDispatcher::SetFocus(const WidgetPtr& holder, TextInput& input) {
  // The old input hears of its loss before the new one is stored. The same holder may be set again
  // without any loss being reported.
  if (holder != GetFocus()) ClearFocus();
  focus_ = holder;
  focus_input_ = &input;
}

void InputDispatcher::ClearFocus() {
  // The focus is emptied before the callback runs, so a ClearFocus from inside it finds no holder
  // and does nothing.
  if (const WidgetPtr holder = std::exchange(focus_, {}).lock()) focus_input_->onFocusLost();
}

void InputDispatcher::Update(double dt) {
  // Called for its side effect: a holder that has left the screen loses the focus even when no key
  // is pressed.
  FocusedInput();

  // Collected first and notified after the loop, because a listener may begin or cancel touches
  // and so change the map being walked.
  std::vector<WidgetPtr> long_touched;
  for (auto& [id, track] : tracks_) {
    track.held_seconds += dt;
    const WidgetPtr target = track.target.lock();
    if (!target || !target->long_touch_listener_ || track.has_wandered || track.was_long) continue;
    // A target that is not touchable when the time is reached leaves the flag unset, so the next
    // frames try again while the finger rests.
    track.was_long = track.held_seconds >= Widget::LONG_TOUCH_SECONDS && IsTouchable(*target);
    if (track.was_long) long_touched.push_back(target);
  }
  for (const WidgetPtr& target : long_touched) target->notify(target->long_touch_listener_);
}

void InputDispatcher::Reset() {
  // Nothing is notified here: no widget hears Canceled and no input hears onFocusLost.
  tracks_.clear();
  focus_.reset();
}

void InputDispatcher::Deliver(Widget* target, const Ancestors& ancestors, XuiTouchEventType type,
                              const Touch& touch, bool may_click) {
  // The ancestors are locked before the target reacts, so they hear this phase even if its handler
  // removes them from the tree. A null target still lets them hear it.
  std::vector<WidgetPtr> alive;
  for (const std::weak_ptr<Widget>& ancestor : ancestors) {
    if (WidgetPtr widget = ancestor.lock()) alive.push_back(std::move(widget));
  }
  if (target != nullptr) target->handleTouch(type, touch, may_click);
  for (const WidgetPtr& ancestor : alive) ancestor->onDescendantTouch(type, touch);
}

WidgetPtr InputDispatcher::OfferToAncestors(const Widget& target, const Touch& touch) {
  if (target.keepsTouch(touch)) return nullptr;
  for (const WidgetPtr& ancestor : TouchableAncestors(target)) {
    // The offer is itself the Moved notice, so the ancestors inside the taker have heard this move
    // too.
    if (ancestor->onDescendantTouch(Moved, touch)) return ancestor;
  }
  return nullptr;
}

void InputDispatcher::Finish(int id, bool is_lifted) {
  // The track leaves the map before any handler runs, so a handler that ends the same id again
  // finds nothing. An unknown id is ignored, which TouchBegan relies on.
  const auto entry = tracks_.extract(id);
  if (!entry) return;
  const Track& track = entry.mapped();
  const WidgetPtr target = track.target.lock();
  // A finger that rested where it came down taps what it pressed, even when that slid or shrank from under it
  // meanwhile (a row folding away, an icon growing under the press): the player did not move off it. A finger
  // that wandered ends a click only on the widget.
  const bool ends_on_target = target && is_lifted && IsTouchable(*target) &&
                              (!track.has_wandered || target->hitTest(track.touch.location));
  // After a long touch the lift is still delivered as Ended, but with `may_click` false.
  Deliver(target.get(), track.ancestors, ends_on_target ? Ended : Canceled, track.touch, !track.was_long);
}

}  // namespace ostrel
