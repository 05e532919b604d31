/*
 * Keeps the scene tree, draws it and steps its actions. Adding or removing a child relinks it
 * first and then passes the running state down its subtree, so listeners meet a consistent tree.
 * visit carries transform, clip and look from parent to child. Stepping is on demand: wake enlists
 * a node with the Director, which calls tick once, and tick enlists it again while actions remain.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <numbers>

#include "engine/Director.h"
#include "engine/NodeCount.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Signal.h"
#include "engine/render/Canvas.h"

namespace ostrel {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

// Plain counters, so nodes must be created and destroyed on one thread.
int live_count = 0;
int64_t created_count = 0;

template <class Item, class Predicate>
Item FindOrNull(const std::vector<Item>& items, Predicate matches) {
  const auto found = std::ranges::find_if(items, matches);
  return found == items.end() ? nullptr : *found;
}

// Asks for the cache lines that drawing reads of a node, the fields in front and those of the subclass.
void Prefetch(const Node* node) {
  constexpr size_t CACHE_LINE = 64;
  // Reaches up to one line past Node: a size of 300 bytes gives 5 lines, or 320 bytes.
  constexpr size_t LINES = (sizeof(Node) + CACHE_LINE) / CACHE_LINE;
  const auto* start = reinterpret_cast<const char*>(node);
  for (size_t line = 0; line < LINES; ++line) __builtin_prefetch(start + line * CACHE_LINE);
}

}  // namespace

NodePtr Node::create() {
  return std::make_shared<Node>();
}

int Node::getLiveCount() {
  return live_count;
}

int64_t NodeCreatedCount() {
  return created_count;
}

Node::Node() {
  ++live_count;
  ++created_count;
}

Node::~Node() {
  --live_count;
  // A child held elsewhere lives on and must not keep a dangling parent pointer.
  for (const NodePtr& child : children_) child->parent_ = nullptr;
}

void Node::addChild(NodePtr child, std::optional<int> z_order, std::optional<int> tag) {
  // With a host set, getChildren and getChildrenCount still report this node's own children, not
  // those added here.
  if (child_host_ != nullptr) return child_host_->addChild(std::move(child), z_order, tag);
  if (!child) return ErrorLog("Node:addChild child is null, parent:", name_);
  // A cycle would keep its nodes alive forever and make visit recurse without end.
  for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (ancestor == child.get()) return ErrorLog("Node:addChild a node cannot hold itself:", child->name_);
  }
  // Without cleanup, so the child's actions survive the move.
  child->removeFromParent(false);
  if (z_order) {
    child->z_order_ = *z_order;
    child->has_z_order_ = true;
  } else if (!child->has_z_order_) {
    // has_z_order_ stays false, so the child takes the next parent's default if it moves again.
    child->z_order_ = default_child_z_order_;
  }
  child->tag_ = tag.value_or(child->tag_);
  child->arrival_ = ++last_child_arrival_;
  child->parent_ = this;
  // Comparing with the last child is enough, as the newcomer has the highest arrival: after
  // z-orders 0 and 10, another 10 keeps the order and a 5 breaks it.
  if (!children_.empty() && children_.back()->z_order_ > child->z_order_) children_sorted_ = false;
  children_.push_back(child);
  // Comes last because ENTER listeners may reshape the tree; `child` keeps the node alive even if
  // one removes it.
  child->setRunning(is_running_);
}

void Node::removeChild(const Node* child, bool cleanup) {
  if (child_host_ != nullptr) return child_host_->removeChild(child, cleanup);
  const auto found = std::ranges::find(children_, child, &NodePtr::get);
  if (found == children_.end()) return;
  // Holds the child until its listeners have run. parent_ must be cleared before leave, which
  // gives up on a node that has a parent.
  const NodePtr removed = std::move(*found);
  children_.erase(found);
  removed->parent_ = nullptr;
  removed->leave(cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  if (child_host_ != nullptr) return child_host_->removeAllChildren(cleanup);
  // The list is taken out and every child unlinked before any listener runs, so children that
  // listeners add here are kept.
  const std::vector<NodePtr> removed = std::exchange(children_, {});
  for (const NodePtr& child : removed) child->parent_ = nullptr;
  for (const NodePtr& child : removed) child->leave(cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

const std::vector<NodePtr>& Node::getChildren() const {
  // Sorting waits until the order is needed and happens in place, so it can shift elements under a
  // caller's iterators.
  if (!std::exchange(children_sorted_, true)) {
    std::ranges::sort(children_, {},
                      [](const NodePtr& node) { return std::pair(node->z_order_, node->arrival_); });
  }
  return children_;
}

NodePtr Node::getChildByTag(int tag) const {
  if (child_host_ != nullptr) return child_host_->getChildByTag(tag);
  return FindOrNull(getChildren(), [tag](const NodePtr& child) { return child->tag_ == tag; });
}

NodePtr Node::getChildByName(std::string_view name) const {
  if (child_host_ != nullptr) return child_host_->getChildByName(name);
  return FindOrNull(getChildren(), [name](const NodePtr& child) { return child->name_ == name; });
}

void Node::raiseDefaultChildZOrder(int z_order) {
  if (child_host_ != nullptr) return child_host_->raiseDefaultChildZOrder(z_order);
  default_child_z_order_ = std::max(default_child_z_order_, z_order);
}

void Node::setLocalZOrder(int z_order) {
  has_z_order_ = true;
  // A changed z-order also renews the arrival, which puts the node on top of its new equals.
  if (std::exchange(z_order_, z_order) != z_order) resetLocalZOrder();
}

void Node::resetLocalZOrder() {
  if (parent_ == nullptr) return;
  arrival_ = ++parent_->last_child_arrival_;
  parent_->children_sorted_ = false;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect{{}, content_size_});
}

Affine Node::getNodeToParentTransform() const {
  Affine transform{.a = scale_.x, .d = scale_.y};
  if (rotation_ != Vec2{}) {
    // rotation_.y turns the x axis and rotation_.x the y axis. At 90 degrees the x axis maps to
    // (0, -1), which is clockwise with y upwards.
    const Vec2 angle = rotation_ * RADIANS_PER_DEGREE;
    transform = {std::cos(angle.y) * scale_.x, -std::sin(angle.y) * scale_.x, std::sin(angle.x) * scale_.y,
                 std::cos(angle.x) * scale_.y};
  }
  // The offset puts the anchor at position_: size 100 by 50, anchor (0.5, 0.5), scale 2 and
  // position (200, 100) map the anchor to (100, 50), so tx is 100 and ty is 50.
  const Vec2 anchor =
      transform.apply(Vec2{anchor_.x * content_size_.width, anchor_.y * content_size_.height});
  transform.tx = position_.x - anchor.x;
  transform.ty = position_.y - anchor.y;
  return transform;
}

Affine Node::getNodeToWorldTransform() const {
  const Affine own = getNodeToParentTransform();
  return parent_ != nullptr ? parent_->getNodeToWorldTransform() * own : own;
}

Vec2 Node::convertToWorldSpace(Vec2 point) const {
  return getNodeToWorldTransform().apply(point);
}

Vec2 Node::convertToNodeSpace(Vec2 point) const {
  // If a scale of 0 flattens the node or an ancestor, the inverse is the identity and the point
  // comes back unchanged.
  return getNodeToWorldTransform().inverse().apply(point);
}

bool Node::isVisibleInTree() const {
  return is_visible_ && (parent_ == nullptr || parent_->isVisibleInTree());
}

ActionPtr Node::runAction(ActionPtr action) {
  if (!action) return nullptr;
  // An action that already runs here starts over instead of being listed, and stepped, twice.
  stopAction(action);
  action->start(*this);
  actions_.push_back(action);
  wake();
  return action;
}

void Node::stopAction(const ActionPtr& action) {
  // Compares with a copy, since `action` may refer to an element of actions_ that the erasure
  // overwrites.
  std::erase(actions_, ActionPtr(action));
}

void Node::stopActionByTag(int tag) {
  stopAction(getActionByTag(tag));
}

ActionPtr Node::getActionByTag(int tag) const {
  return FindOrNull(actions_, [tag](const ActionPtr& action) { return action->getTag() == tag; });
}

Subscription Node::addNodeEventListener(EventHandler listener) {
  if (!listener) return {};
  if (!events_) events_ = std::make_unique<Signal<NodeEvent>>();
  return events_->Connect(std::move(listener));
}

void Node::setNodeEventHandler(EventHandler handler) {
  event_handler_ = addNodeEventListener(std::move(handler));
}

void Node::visit(Canvas& canvas, const DrawState& parent) {
  if (!is_visible_) return;
  DrawState own = parent.child(*this);
  if (is_clipping_) {
    // The clip is an upright box, so a rotated node clips to the bounds of its content. Returning
    // before PushClip keeps pushes and pops paired.
    own.clip = own.clip.intersection(own.transform.apply(Rect{{}, content_size_}));
    if (own.clip.isEmpty()) return;
    canvas.PushClip(own.clip);
  }
  DrawState uncascaded;
  const DrawState* inherited = &own;
  if (!cascades_opacity_) {
    uncascaded = own;
    // Children then skip this node's opacity but inherit everything else from it.
    uncascaded.opacity = parent.opacity;
    inherited = &uncascaded;
  }

  // Each child is fetched from memory while the one before it is drawn: the nodes lie all over the heap.
  const auto visit_child = [&](std::vector<NodePtr>::const_iterator child) {
    if (child + 1 != children_.cend()) Prefetch(child[1].get());
    (*child)->visit(canvas, *inherited);
  };
  // The iterators point into children_, so nothing may add, remove or reorder this node's children
  // during the walk.
  auto child = getChildren().begin();
  if (child != children_.cend()) Prefetch(child->get());
  for (; child != children_.cend() && (*child)->z_order_ < 0; ++child) visit_child(child);
  // Zero opacity skips only the node's own drawing; the children may not inherit it.
  if (own.opacity > 0) draw(canvas, own);
  for (; child != children_.cend(); ++child) visit_child(child);
  if (is_clipping_) canvas.PopClip();
}

void Node::requestUpdate() {
  wants_update_ = true;
  wake();
}

void Node::wake() {
  if (is_awake_ || Director::Instance == nullptr) return;
  is_awake_ = !weak_from_this().expired();  // A constructor has no shared pointer yet.
  Director::Instance->awake_nodes_.push_back(weak_from_this());
}

void Node::tick(double dt) {
  is_awake_ = false;
  // Enlisting before any step keeps the node's turn in the next tick even if an action throws.
  if (!actions_.empty()) wake();
  // An action may stop or start any action of this node, so the walk goes over a copy. That of the usual few
  // stays off the heap.
  constexpr size_t USUAL_ACTIONS = 16;
  alignas(ActionPtr) std::byte buffer[USUAL_ACTIONS * sizeof(ActionPtr)];
  std::pmr::monotonic_buffer_resource memory(buffer, sizeof(buffer));
  for (const ActionPtr& action : std::pmr::vector<ActionPtr>(actions_.begin(), actions_.end(), &memory)) {
    // An earlier action in this walk may have stopped this one. Those started meanwhile are not in
    // the copy and wait for the next tick.
    if (std::ranges::find(actions_, action) == actions_.end()) continue;
    try {
      if (action->step(*this, dt)) stopAction(action);
    } catch (...) {
      stopAction(action);  // Its callback would fail again in every frame.
      throw;
    }
  }
  // The flag is cleared first, so a requestUpdate made inside update counts for the next tick.
  if (std::exchange(wants_update_, false)) update(dt);
}

void Node::leave(bool cleanup) {
  if (parent_ != nullptr) return;  // A listener of an earlier sibling has given it a new home.
  setRunning(false);
  if (cleanup) cleanUp();
}

// Listeners may reshape the tree, so both walks go over a copy of the children.
void Node::setRunning(bool running) {
  if (std::exchange(is_running_, running) == running) return;
  emit(running ? NodeEvent::ENTER : NodeEvent::EXIT);
  for (const NodePtr& child : std::vector(children_)) {
    // Passes on is_running_ rather than `running`, because a listener may have changed it, and
    // skips children that have moved away.
    if (child->parent_ == this) child->setRunning(is_running_);
  }
}

void Node::cleanUp() {
  // Actions stop before the event goes out, so one that a CLEANUP listener starts here is kept.
  stopAllActions();
  emit(NodeEvent::CLEANUP);
  for (const NodePtr& child : std::vector(children_)) {
    if (child->parent_ == this) child->cleanUp();
  }
}

void Node::emit(NodeEvent event) {
  if (events_) events_->Emit(event);
}

}  // namespace ostrel
