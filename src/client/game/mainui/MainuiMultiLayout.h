#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "engine/Node.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

// Three parallel layers, one for pictures, one for texts and one for effects, placed, moved, shown and scaled
// as one node. Every part of the main screen puts its pictures into a texture layer, its texts into a text
// layer and its effects into an effect layer, so every text of the screen draws above every picture and every
// effect above every text, whichever part they belong to.
//
//   auto root = MainuiMultiLayout::CreateByParent(*root_node);
//   auto group = MainuiMultiLayout::CreateMultiLayout(20, 20, {0, 0}, {200, 100}, *root, 10);
//   group->TextureLayout().addChild(image);
//   group->TextLayout().addChild(label);
class MainuiMultiLayout {
 public:
  enum Layer { TEXTURE = 0, TEXT = 1, EFFECT = 2 };

  // Three layers under a plain node, at z-orders first + 1, + 2 and + 3.
  static std::shared_ptr<MainuiMultiLayout> CreateByParent(Node& parent, int first_zorder = 0);
  // Each layer under the parent's layer of the same kind, at the z-order.
  static std::shared_ptr<MainuiMultiLayout> CreateByMultiLayout(MainuiMultiLayout& parent, int zorder = 0);
  // A group inside a parent group, placed, anchored and sized.
  static std::shared_ptr<MainuiMultiLayout> CreateMultiLayout(double x, double y, Vec2 anchor, Size size,
                                                              MainuiMultiLayout& parent, int zorder = 0);

  MainuiMultiLayout(const MainuiMultiLayout&) = delete;
  MainuiMultiLayout& operator=(const MainuiMultiLayout&) = delete;
  ~MainuiMultiLayout();

  XLayout& TextureLayout() const { return *layers_[TEXTURE]; }
  XLayout& TextLayout() const { return *layers_[TEXT]; }
  XLayout& EffectLayout() const { return *layers_[EFFECT]; }
  XLayout& GetLayer(Layer layer) const { return *layers_[layer]; }

  // The record its owner attaches.
  void SetData(AnyValue data) { data_ = std::move(data); }
  const AnyValue& GetData() const { return data_; }

  // Setters apply to every layer; getters read the texture layer, since all agree.
  void SetPosition(Vec2 position);
  void SetPosition(double x, double y) { SetPosition({x, y}); }
  void SetPositionX(double x) { SetPosition({x, GetPosition().y}); }
  void SetPositionY(double y) { SetPosition({GetPosition().x, y}); }
  Vec2 GetPosition() const { return TextureLayout().getPosition(); }
  void SetAnchorPoint(Vec2 anchor);
  Vec2 GetAnchorPoint() const { return TextureLayout().getAnchorPoint(); }
  void SetContentSize(Size size);
  Size GetContentSize() const { return TextureLayout().getContentSize(); }
  void SetScale(double scale);
  double GetScale() const { return TextureLayout().getScale(); }
  void SetVisible(bool visible);
  bool IsVisible() const { return is_visible_; }
  // While the group is visible, 0 or less also hides the layers and a positive value shows them again.
  void SetOpacity(int opacity);
  int GetOpacity() const { return TextureLayout().getOpacity(); }
  Vec2 ConvertToWorldSpace(Vec2 point) const { return TextureLayout().convertToWorldSpace(point); }

  // Each layer runs its own copy of an action made by `make`.
  void RunAction(const std::function<ActionPtr()>& make);
  void StopAllActions();
  // These stop what runs first.
  void MoveTo(double seconds, Vec2 position);
  void MoveBy(double seconds, Vec2 offset);
  void FadeIn(double seconds);
  void FadeOut(double seconds);

  // The texture layer takes touches and calls back on a click; the group grows by 0.1 while pressed.
  void AddClickEventListener(std::function<void()> callback);
  void SetTouchSwallow(bool swallow) { TextureLayout().setTouchEnabled(swallow); }
  // Taps count only on `part`'s box (an icon's picture) while it is shown, instead of on the whole group:
  // the group may be larger than what it draws, and a tap beside the picture belongs to what lies there.
  void SetHitPart(const NodePtr& part);

  // The children of the three layers, in one list.
  std::vector<NodePtr> GetChildren() const;
  // Removes the layers' children, then the layers.
  void RemoveFromParent();

 private:
  MainuiMultiLayout() = default;
  void ForEach(const std::function<void(XLayout&)>& apply);

  std::array<std::shared_ptr<XLayout>, 3> layers_;
  NodePtr holder_;  // The plain node of CreateByParent.
  AnyValue data_;
  bool is_visible_ = true;
  double press_scale_ = 1;
};

}  // namespace ostrel
