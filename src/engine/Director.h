#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class AssetCache;
class Canvas;
class GameScene;
class InputDispatcher;
class Node;
class TextMetrics;

// The engine's root object, owned by the host: the game scene, the screen's size, the passing of time, and
// the services that nodes share.
class Director : public Singleton<Director> {
 public:
  Director();
  ~Director();

  GameScene& getGameScene() const { return *scene_; }
  AssetCache& getAssets() const { return *assets_; }
  InputDispatcher& getInput() const { return *input_; }
  // Every code point advances by a fixed amount until a backend with real fonts replaces the metrics.
  const TextMetrics& getTextMetrics() const { return *text_metrics_; }
  void setTextMetrics(std::unique_ptr<TextMetrics> metrics);

  // The window in pixels; empty until the host has made one.
  void setFrameSize(Size size) { frame_size_ = size; }
  Size getFrameSize() const { return frame_size_; }
  // The height is fixed and the width follows the frame's shape.
  void setDesignResolutionSize(Size size) { design_size_ = size; }
  Size getDesignResolutionSize() const { return design_size_; }
  // The screen in design points.
  Size getWinSize() const;
  // From frame pixels, counted from the top left, to design points.
  Vec2 convertFrameToScreen(Vec2 pixel) const;

  // Settings that the backend reads.
  void setAnimationInterval(double seconds) { animation_interval_ = seconds; }
  double getAnimationInterval() const { return animation_interval_; }
  void setDisplayStats(bool display) { display_stats_ = display; }
  bool isDisplayStats() const { return display_stats_; }

  // While the animation is stopped, ticks do nothing.
  void stopAnimation() { is_animating_ = false; }
  void startAnimation() { is_animating_ = true; }
  bool isAnimating() const { return is_animating_; }

  // Calls `callback` with dt at every tick.
  Subscription schedule(std::function<void(double dt)> callback) {
    return ticked_.Connect(std::move(callback));
  }

  // One frame: finishes asset loads, advances actions and widgets, calls what is scheduled. The host calls
  // it before the client's frame handler, so that what the client starts is first stepped in the next frame.
  void Tick(double dt);
  void Draw(Canvas& canvas) const;

  // Empties the scene, stops every action and forgets touches and pending loads: the slate for a restart.
  void Reset();

 private:
  friend class Node;

  std::unique_ptr<TextMetrics> text_metrics_;
  std::unique_ptr<AssetCache> assets_;
  std::shared_ptr<GameScene> scene_;
  std::unique_ptr<InputDispatcher> input_;
  std::vector<std::weak_ptr<Node>> awake_nodes_;  // Those with an action or an update to come.
  Signal<double> ticked_;
  Size frame_size_;
  Size design_size_{960, 640};
  double animation_interval_ = 1.0 / 60;
  bool display_stats_ = false;
  bool is_animating_ = true;
};

}  // namespace ostrel
