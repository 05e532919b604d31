/*
 * Keeps one layer node per render group and moves the layers below GRQ_UI to follow the camera. A
 * group's number is its layer's local z-order.
 */
#include "engine/GameScene.h"

namespace ostrel {

void GameScene::addChildToRenderGroup(NodePtr node, int group) {
  getRenderGroup(group).addChild(std::move(node));
}

Node& GameScene::getRenderGroup(int group) {
  // Dropping layers that are gone or detached first makes the lock below certain to succeed.
  std::erase_if(groups_,
                [this](const auto& weak) { return weak.expired() || weak.lock()->getParent() != this; });
  for (const auto& weak : groups_) {
    if (const NodePtr layer = weak.lock(); layer->getLocalZOrder() == group) return *layer;
  }
  const NodePtr layer = Node::create();
  addChild(layer, group);
  groups_.push_back(layer);
  // A new layer has to catch up with the current camera.
  aimCamera();
  return *layer;
}

void GameScene::SetViewRect(const Rect& rect) {
  view_rect_ = rect;
  aimCamera();
}

void GameScene::setCameraScale(double scale) {
  if (scale > 0) camera_scale_ = scale;
  aimCamera();
}

void GameScene::aimCamera() {
  for (const auto& weak : groups_) {
    const NodePtr layer = weak.lock();
    if (!layer || layer->getLocalZOrder() >= GRQ_UI) continue;
    // With view origin (200, 100) and scale 2, world point (150, 80) appears at (100, 60).
    layer->setPosition(-view_rect_.origin());
    layer->setScale(camera_scale_);
  }
}

}  // namespace ostrel
