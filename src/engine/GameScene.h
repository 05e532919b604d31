#pragma once

#include "engine/Node.h"

namespace ostrel {

// The render groups, bottom to top. Those below GRQ_UI are in world space and follow the camera; the numbers
// between the named ones (GRQ_SCENE_OBJ + 1) are groups too.
inline constexpr int GRQ_MAP = 0;
inline constexpr int GRQ_BLOCK = 10;
inline constexpr int GRQ_SHADOW = 20;
inline constexpr int GRQ_SCENE_OBJ = 30;
inline constexpr int GRQ_UI = 40;
inline constexpr int GRQ_UI_UP = 50;

// The root of everything on screen. Its children are the render groups, each made when first used;
// `removeAllChildren` empties the scene.
class GameScene : public Node {
 public:
  // Inside its group the node is sorted by its own z-order.
  void addChildToRenderGroup(NodePtr node, int group);
  Node& getRenderGroup(int group);

  // The visible part of the world, in world pixels times the camera scale. Moving it moves the camera.
  void SetViewRect(const Rect& rect);
  Rect GetViewRect() const { return view_rect_; }
  void setCameraScale(double scale);  // A scale that is not positive is ignored.
  double getCameraScale() const { return camera_scale_; }
  Vec2 screenToWorld(Vec2 point) const { return (point + view_rect_.origin()) / camera_scale_; }
  Vec2 worldToScreen(Vec2 point) const { return point * camera_scale_ - view_rect_.origin(); }

  // The size of the loaded map in pixels.
  void setWorldSize(Size size) { world_size_ = size; }
  Size getWorldSize() const { return world_size_; }

 private:
  void aimCamera();

  std::vector<std::weak_ptr<Node>> groups_;
  Rect view_rect_;
  Size world_size_;
  double camera_scale_ = 1;
};

}  // namespace ostrel
