/*
 * Makes three layers behave as one node by sending each change of place, size or visibility
 * through ForEach. A group hangs either under a plain holder node or layer by layer inside another
 * group, which keeps the draw order by kind at any depth. Moves and fades first stop what is
 * running, then give each layer its own action. Touches reach the texture layer alone, and its
 * listener scales the whole group.
 */
#include "client/game/mainui/MainuiMultiLayout.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"

namespace ostrel {
namespace {

constexpr double PRESS_GROWTH = 0.1;

// A layer that takes a tap only on the box of its hit part while that part is shown, else on its own box.
class HitLayer final : public XLayout {
 public:
  bool hitTest(Vec2 point) const override {
    const NodePtr part = hit_part.lock();
    if (!part || !part->isVisible() || part->getContentSize().width <= 0) return XLayout::hitTest(point);
    const Affine to_screen = part->getNodeToWorldTransform();
    // The point is taken into the part's own space, so a moved or scaled picture is tested where
    // it is drawn. A part scaled to zero has no inverse and takes no tap.
    return to_screen.isInvertible() &&
           Rect({}, part->getContentSize()).containsPoint(to_screen.inverse().apply(point));
  }

  // Weak, so a removed picture is not kept alive; once it is gone, the layer's own box counts
  // again.
  std::weak_ptr<Node> hit_part;
};

std::shared_ptr<XLayout> MakeLayer() {
  auto layer = std::make_shared<HitLayer>();
  layer->setAnchorPoint(ANCHOR_CENTER);
  return layer;
}

}  // namespace

std::shared_ptr<MainuiMultiLayout> MainuiMultiLayout::CreateByParent(Node& parent, int first_zorder) {
  std::shared_ptr<MainuiMultiLayout> group(new MainuiMultiLayout());
  group->holder_ = Node::create();
  parent.addChild(group->holder_);
  for (int layer = TEXTURE; layer <= EFFECT; ++layer) {
    group->layers_[layer] = MakeLayer();
    // With first_zorder 10 the layers get 11, 12 and 13.
    const int zorder = first_zorder + layer + 1;
    group->holder_->addChild(group->layers_[layer], zorder, zorder);
  }
  return group;
}

std::shared_ptr<MainuiMultiLayout> MainuiMultiLayout::CreateByMultiLayout(MainuiMultiLayout& parent,
                                                                          int zorder) {
  std::shared_ptr<MainuiMultiLayout> group(new MainuiMultiLayout());
  for (int layer = TEXTURE; layer <= EFFECT; ++layer) {
    group->layers_[layer] = MakeLayer();
    parent.layers_[layer]->addChild(group->layers_[layer], zorder);
  }
  return group;
}

std::shared_ptr<MainuiMultiLayout> MainuiMultiLayout::CreateMultiLayout(double x, double y, Vec2 anchor,
                                                                        Size size, MainuiMultiLayout& parent,
                                                                        int zorder) {
  auto group = CreateByMultiLayout(parent, zorder);
  group->SetPosition(x, y);
  group->SetAnchorPoint(anchor);
  group->SetContentSize(size);
  return group;
}

MainuiMultiLayout::~MainuiMultiLayout() = default;

void MainuiMultiLayout::ForEach(const std::function<void(XLayout&)>& apply) {
  for (const auto& layer : layers_) apply(*layer);
}

void MainuiMultiLayout::SetPosition(Vec2 position) {
  ForEach([&](XLayout& layer) { layer.setPosition(position); });
}

void MainuiMultiLayout::SetAnchorPoint(Vec2 anchor) {
  ForEach([&](XLayout& layer) { layer.setAnchorPoint(anchor); });
}

void MainuiMultiLayout::SetContentSize(Size size) {
  ForEach([&](XLayout& layer) { layer.setContentSize(size); });
}

void MainuiMultiLayout::SetScale(double scale) {
  ForEach([&](XLayout& layer) { layer.setScale(scale); });
}

void MainuiMultiLayout::SetVisible(bool visible) {
  is_visible_ = visible;
  ForEach([&](XLayout& layer) { layer.setVisible(visible); });
}

void MainuiMultiLayout::SetOpacity(int opacity) {
  ForEach([&](XLayout& layer) {
    layer.setOpacity(opacity);
    // is_visible_ is left alone here, so IsVisible() stays true at opacity 0, and a group hidden
    // through SetVisible is not shown by a positive opacity.
    if (is_visible_) layer.setVisible(opacity > 0);
  });
}

void MainuiMultiLayout::RunAction(const std::function<ActionPtr()>& make) {
  // `make` runs once per layer and must return a new action each time, since a running action is
  // bound to one target.
  ForEach([&](XLayout& layer) { layer.runAction(make()); });
}

void MainuiMultiLayout::StopAllActions() {
  ForEach([](XLayout& layer) { layer.stopAllActions(); });
}

void MainuiMultiLayout::MoveTo(double seconds, Vec2 position) {
  StopAllActions();
  // The qualified name picks the action class; a bare MoveTo would find this method.
  RunAction([&] { return ostrel::MoveTo::create(seconds, position); });
}

void MainuiMultiLayout::MoveBy(double seconds, Vec2 offset) {
  StopAllActions();
  // The offset counts from where the stopped action left the group, not from that action's goal.
  RunAction([&] { return ostrel::MoveBy::create(seconds, offset); });
}

void MainuiMultiLayout::FadeIn(double seconds) {
  StopAllActions();
  RunAction([&] { return ostrel::FadeIn::create(seconds); });
}

void MainuiMultiLayout::FadeOut(double seconds) {
  StopAllActions();
  RunAction([&] { return ostrel::FadeOut::create(seconds); });
}

void MainuiMultiLayout::AddClickEventListener(std::function<void()> callback) {
  XLayout& texture = TextureLayout();
  texture.setTouchEnabled(true);
  texture.addTouchEventListener([this](Widget& sender, XuiTouchEventType type, const Touch& touch) {
    switch (type) {
      case XuiTouchEventType::Began:
        // The resting scale is kept so that a group at 0.8 grows to 0.9 and returns to 0.8 rather
        // than to 1.
        press_scale_ = GetScale();
        SetScale(press_scale_ + PRESS_GROWTH);
        break;
      case XuiTouchEventType::Moved:
        // Sliding off the hit area shrinks the group and sliding back grows it again; the test
        // follows the hit part if one is set.
        SetScale(sender.hitTest(touch.getLocation()) ? press_scale_ + PRESS_GROWTH : press_scale_);
        break;
      case XuiTouchEventType::Ended:
      case XuiTouchEventType::Canceled:
        SetScale(press_scale_);
        break;
    }
  });
  texture.addClickEventListener(std::move(callback));
}

void MainuiMultiLayout::SetHitPart(const NodePtr& part) {
  // The cast holds because both base factories fill the layers through MakeLayer, which creates
  // only HitLayer objects.
  static_cast<HitLayer&>(TextureLayout()).hit_part = part;
}

std::vector<NodePtr> MainuiMultiLayout::GetChildren() const {
  std::vector<NodePtr> children;
  for (const auto& layer : layers_) {
    const auto& own = layer->getChildren();
    children.insert(children.end(), own.begin(), own.end());
  }
  return children;
}

void MainuiMultiLayout::RemoveFromParent() {
  // Nested groups' layers are children too, so this detaches them as well.
  for (const auto& layer : layers_) layer->removeAllChildren();
  for (const auto& layer : layers_) layer->removeFromParent();
  // Only a group made by CreateByParent has a holder.
  if (holder_) holder_->removeFromParent();
}

}  // namespace ostrel
