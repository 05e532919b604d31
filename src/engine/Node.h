#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Action;
class Canvas;
class Node;
struct DrawState;
template <class... Args>
class Signal;

using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// ENTER and EXIT: the node joined or left the game scene. CLEANUP: it, or an ancestor, was removed for good.
enum class NodeEvent { ENTER, EXIT, CLEANUP };

// One node of the scene tree, always held by a std::shared_ptr. A parent keeps its children alive; a node
// that somebody else holds too survives its removal and may be added again. Nodes may outlive the Director.
//
// Sections: tree, identity, geometry, look, actions, events, drawing.
class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int INVALID_TAG = -1;
  using EventHandler = std::function<void(NodeEvent)>;

  static NodePtr create();
  // The number of nodes in existence, for leak hunting.
  static int getLiveCount();

  Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  // Tree. Children are drawn by z-order, ties in the order of arrival; a negative z-order lies under the
  // parent. A child that has a parent already moves over. A null child is logged and ignored. A child
  // added without a z-order, whose own was never set, takes the parent's default child z-order.
  void addChild(NodePtr child, std::optional<int> z_order = {}, std::optional<int> tag = {});
  // Lifts the default child z-order to at least `z_order`. The layout builder calls it for every widget
  // it places, so that a widget a window adds in code later draws above the layout's own pictures.
  void raiseDefaultChildZOrder(int z_order);
  // `cleanup` stops the subtree's actions and sends it NodeEvent::CLEANUP. These are safe inside any
  // callback.
  void removeChild(const Node* child, bool cleanup = true);
  void removeChild(const NodePtr& child, bool cleanup = true) { removeChild(child.get(), cleanup); }
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getParent() const { return parent_; }
  const std::vector<NodePtr>& getChildren() const;  // In drawing order.
  int getChildrenCount() const { return static_cast<int>(children_.size()); }
  NodePtr getChildByTag(int tag) const;
  NodePtr getChildByName(std::string_view name) const;
  void setLocalZOrder(int z_order);
  int getLocalZOrder() const { return z_order_; }
  void resetLocalZOrder();                        // Lifts the node over the siblings of its z-order.
  bool isRunning() const { return is_running_; }  // Whether it is part of the game scene.

  // Identity.
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  // Geometry. The position is where the anchor point (a share of the content size) lies in the parent;
  // children are placed from the content's bottom-left corner.
  void setPosition(Vec2 position) { position_ = position; }
  void setPosition(double x, double y) { position_ = {x, y}; }
  void setPositionX(double x) { position_.x = x; }
  void setPositionY(double y) { position_.y = y; }
  Vec2 getPosition() const { return position_; }
  double getPositionX() const { return position_.x; }
  double getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
  void setAnchorPoint(double x, double y) { anchor_ = {x, y}; }
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size size) { content_size_ = size; }
  void setContentWH(double width, double height) { setContentSize({width, height}); }
  Size getContentSize() const { return content_size_; }
  void setScale(double scale) { scale_ = {scale, scale}; }
  void setScale(double x, double y) { scale_ = {x, y}; }
  void setScaleX(double scale) { scale_.x = scale; }
  void setScaleY(double scale) { scale_.y = scale; }
  double getScale() const { return scale_.x; }
  double getScaleX() const { return scale_.x; }
  double getScaleY() const { return scale_.y; }
  void setRotation(double degrees) { rotation_ = {degrees, degrees}; }  // Clockwise.
  double getRotation() const { return rotation_.x; }
  void setRotationSkewX(double degrees) { rotation_.x = degrees; }  // Turns the y axis only.
  void setRotationSkewY(double degrees) { rotation_.y = degrees; }  // Turns the x axis only.
  double getRotationSkewX() const { return rotation_.x; }
  double getRotationSkewY() const { return rotation_.y; }
  Rect getBoundingBox() const;  // In the parent's coordinates.
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  // "World" here is the root of the tree: the screen, in design points.
  Vec2 convertToWorldSpace(Vec2 point) const;
  Vec2 convertToNodeSpace(Vec2 point) const;

  // Look. Visibility, opacity and grey carry on to the children; the colour tints this node alone.
  void setVisible(bool visible) { is_visible_ = visible; }
  bool isVisible() const { return is_visible_; }
  bool isVisibleInTree() const;  // The node and all its ancestors are visible.
  void setOpacity(int opacity) { opacity_ = ClampChannel(opacity); }
  int getOpacity() const { return opacity_; }
  void setCascadeOpacityEnabled(bool enabled) { cascades_opacity_ = enabled; }
  void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  void setGrey(bool grey) { is_grey_ = grey; }
  bool isGrey() const { return is_grey_; }
  // Cuts the drawing and the touches of the subtree to the content box.
  void setClippingEnabled(bool enabled) { is_clipping_ = enabled; }
  bool isClippingEnabled() const { return is_clipping_; }

  // Actions (engine/actions/Actions.h). They advance from the director's next tick on, in the scene or not.
  ActionPtr runAction(ActionPtr action);
  void stopAction(const ActionPtr& action);
  void stopActionByTag(int tag);
  void stopAllActions() { actions_.clear(); }
  ActionPtr getActionByTag(int tag) const;
  int getNumberOfRunningActions() const { return static_cast<int>(actions_.size()); }

  // Events: any number of listeners, and one handler that a later one replaces (an empty one removes it).
  Subscription addNodeEventListener(EventHandler listener);
  void setNodeEventHandler(EventHandler handler);

  // Draws the subtree; `parent` is the state that the parent was drawn with.
  virtual void visit(Canvas& canvas, const DrawState& parent);

 protected:
  // Draws the node itself, in its own coordinates.
  virtual void draw(Canvas&, const DrawState&) {}

  // From now on the children that callers add, look up and remove are those of `host`, a child of this node.
  void setChildHost(Node* host) { child_host_ = host; }

  // Asks for one call of `update` at the director's next tick; `update` asks again to go on.
  void requestUpdate();
  virtual void update(double /*dt*/) {}

 private:
  friend class Director;

  void wake();
  void tick(double dt);
  void leave(bool cleanup);
  void setRunning(bool running);
  void cleanUp();
  void emit(NodeEvent event);

  // What drawing reads of every node comes first, so that a walk of the tree touches few cache lines.
  mutable std::vector<NodePtr> children_;
  Vec2 position_;
  Vec2 anchor_;
  Vec2 scale_{1, 1};
  Vec2 rotation_;
  Size content_size_;
  int z_order_ = 0;
  Color3B color_;
  uint8_t opacity_ = OPAQUE;
  mutable bool children_sorted_ = true;
  bool is_visible_ = true;
  bool is_grey_ = false;
  bool is_clipping_ = false;
  bool cascades_opacity_ = true;
  bool has_z_order_ = false;  // Given by addChild or setLocalZOrder.
  bool is_running_ = false;
  bool is_awake_ = false;
  bool wants_update_ = false;
  Node* parent_ = nullptr;
  Node* child_host_ = nullptr;
  std::vector<ActionPtr> actions_;
  std::unique_ptr<Signal<NodeEvent>> events_;
  Subscription event_handler_;
  std::string name_;
  uint64_t arrival_ = 0;
  uint64_t last_child_arrival_ = 0;
  int default_child_z_order_ = 0;
  int tag_ = INVALID_TAG;
};

}  // namespace ostrel
