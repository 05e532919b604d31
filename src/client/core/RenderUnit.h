#pragma once

#include <optional>

#include "engine/Node.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class GameScene;

// The main stage: it takes over the host's game scene, gives the interface its root, and turns the input that
// no widget takes into LayerEventType events.
class RenderUnit : public Singleton<RenderUnit> {
 public:
  RenderUnit() : Singleton(this, "RenderUnit") {}
  ~RenderUnit();

  // Closes the start-up screens and empties the game scene. A second call does nothing; the operations below
  // need the first. Needs the director and the event bus.
  void InitAsMainStage();

  GameScene* GetCoreScene() const { return core_game_scene_; }

  // The node under which every window, popup and screen effect hangs.
  const NodePtr& GetUiRoot() const { return ui_root_; }
  void AddUi(NodePtr node, std::optional<int> z_order = {}, std::optional<int> tag = {});

  // The screen in design points.
  Size GetSize() const { return view_size_; }
  double GetWidth() const { return view_size_.width; }
  double GetHeight() const { return view_size_.height; }

  // The accelerometer starts switched off.
  void SetAccelerometerEnabled(bool enabled) { is_accelerometer_enabled_ = enabled; }

 private:
  void ListenToInput();

  GameScene* core_game_scene_ = nullptr;
  Size view_size_;
  NodePtr ui_root_;
  NodePtr event_layer_;
  bool is_accelerometer_enabled_ = false;
  Subscription key_listener_;
  Subscription accelerometer_listener_;
};

inline RenderUnit* const& HandleRenderUnit = RenderUnit::Instance;

}  // namespace ostrel
