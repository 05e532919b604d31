/*
 * Steps and draws the scene. Tick finishes loads, steps the nodes that enlisted themselves in
 * awake_nodes_, then updates input and calls what is scheduled; Draw walks the tree from its root.
 * Reset returns to an empty scene and also serves the destructor.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/GameScene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/resources/AssetCache.h"
#include "engine/text/TextMetrics.h"

namespace ostrel {

Director::Director()
    : Singleton(this, "Director"),
      text_metrics_(std::make_unique<FixedTextMetrics>()),
      assets_(std::make_unique<AssetCache>()),
      scene_(std::make_shared<GameScene>()),
      input_(std::make_unique<InputDispatcher>(*scene_)) {
  // The root has no parent to pass the running state on, so it is set here; addChild hands it
  // down.
  scene_->setRunning(true);
}

Director::~Director() {
  Reset();
}

void Director::setTextMetrics(std::unique_ptr<TextMetrics> metrics) {
  text_metrics_ = metrics ? std::move(metrics) : std::make_unique<FixedTextMetrics>();
}

Size Director::getWinSize() const {
  if (Rect{{}, frame_size_}.isEmpty()) return design_size_;
  // A 1280 by 720 frame with a design of 960 by 640 gives 1280 * 640 / 720 = 1137.8, rounded up to
  // 1138 by 640.
  return {std::ceil(frame_size_.width * design_size_.height / frame_size_.height), design_size_.height};
}

Vec2 Director::convertFrameToScreen(Vec2 pixel) const {
  const double scale = frame_size_.height > 0 ? design_size_.height / frame_size_.height : 1;
  return {pixel.x * scale, design_size_.height - pixel.y * scale};
}

void Director::Tick(double dt) {
  if (!is_animating_) return;
  // Nodes woken from here on wait for the next tick; those that an exception cuts off keep their turn.
  const size_t due = awake_nodes_.size();
  assets_->FinishLoads();
  // Emptying the slot first lets the node enlist again at the back. The size is checked anew
  // because a callback may call Reset, which empties the list.
  for (size_t index = 0; index < due && index < awake_nodes_.size(); ++index) {
    if (const NodePtr node = std::exchange(awake_nodes_[index], {}).lock()) node->tick(dt);
  }
  std::erase_if(awake_nodes_, [](const auto& node) { return node.expired(); });
  input_->Update(dt);
  ticked_.Emit(dt);
}

void Director::Draw(Canvas& canvas) const {
  scene_->visit(canvas, {.clip = {{}, getWinSize()}});
}

void Director::Reset() {
  input_->Reset();
  scene_->removeAllChildren();
  scene_->setCameraScale(1);
  scene_->setWorldSize({});
  scene_->SetViewRect({{}, getWinSize()});
  // Nodes held outside the scene are not reached by removeAllChildren, so their actions are
  // stopped here.
  for (const auto& weak : std::exchange(awake_nodes_, {})) {
    if (const NodePtr node = weak.lock()) {
      node->stopAllActions();
      node->is_awake_ = false;
    }
  }
  assets_->Reset();
  is_animating_ = true;
}

}  // namespace ostrel
