#pragma once

#include <optional>

#include "client/game/common/CommonConsts.h"
#include "client/game/common/FrameTime.h"
#include "engine/Node.h"
#include "engine/base/Singleton.h"
#include "native/map/PathFinder.h"

namespace ostrel {

class AnimateSprite;
class GameScene;

// How RenderUnit::CreateEffect plays and places an effect.
struct EffectOptions {
  int zorder = 100;  // Also its tag.
  double frame_interval = FrameTime::Effect;
  int loops = COMMON_CONSTS::MAX_LOOPS;
  std::optional<Vec2> position;  // By default the parent's centre.
  std::function<void()> on_stop;
};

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

  // Reads the window's size in design points and shares it in GlobalData. The main stage reads it once.
  void UpdateViewSize();
  const Size& GetSize() const { return view_size_; }
  double GetWidth() const { return view_size_.width; }
  double GetHeight() const { return view_size_.height; }

  // Reads the world's size in pixels from the game scene and the map's size in tiles from the map helper.
  void UpdateWorldSize();
  Size GetWorldSize() const { return world_size_; }
  int GetLogicWidth() const { return world_logic_width_; }
  int GetLogicHeight() const { return world_logic_height_; }

  // Tiles and world pixels. A tile point is rounded down to its tile, whose centre it gives; a world point
  // gives the tile that holds it, rounding down (world x -1 lies in tile -1). The Ex forms scale without
  // rounding, so a whole tile gives its corner.
  static Vec2 LogicToWorld(Vec2 logic) { return LogicToWorldXY(logic.x, logic.y); }
  static Vec2 LogicToWorldXY(double x, double y);
  static TilePoint WorldToLogic(Vec2 world) { return WorldToLogicXY(world.x, world.y); }
  static TilePoint WorldToLogicXY(double x, double y);
  static Vec2 LogicToWorldEx(double x, double y);
  static Vec2 WorldToLogicEx(double x, double y);

  // Screen points and world pixels, through the view centre and camera scale of the game scene. Before the
  // main stage there is no camera, and a point is given back as it is.
  Vec2 ScreenToWorld(Vec2 point) const;
  Vec2 WorldToScreen(Vec2 point) const;

  // Switches the ACCELEROMETER events, at most one a tenth of a second; the main stage starts with them off.
  void SetAccelerometerEnabled(bool enabled);
  bool IsAccelerometerEnabled() const { return is_accelerometer_enabled_; }

  // An animation that is attached nowhere. Ten loops or more mean that it never ends; otherwise `on_stop` is
  // called when they have run out.
  static std::shared_ptr<AnimateSprite> CreateAnimSprite(
      const std::string& anim_path, const std::string& anim_name, double frame_interval = FrameTime::Effect,
      int loops = COMMON_CONSTS::MAX_LOOPS, bool is_flip_x = false, std::function<void()> on_stop = {});

  // The same for an interface effect, added to `parent` when there is one. Without an id the sprite is empty.
  static std::shared_ptr<AnimateSprite> CreateEffect(std::optional<int> effect_id, Node* parent = nullptr,
                                                     const EffectOptions& options = {});
  // Plays interface effect `effect_id` once at `position` in `sprite`, which is made and added to `parent` at
  // `zorder` the first time: a window that replays its effect keeps one node instead of piling new ones up.
  static void ReplayEffect(std::shared_ptr<AnimateSprite>& sprite, Node& parent, int effect_id, Vec2 position,
                           int zorder);

 private:
  void ListenToInput();

  GameScene* core_game_scene_ = nullptr;
  Size view_size_;
  Size world_size_;
  int world_logic_width_ = 0;
  int world_logic_height_ = 0;
  NodePtr ui_root_;
  NodePtr event_layer_;
  bool is_accelerometer_enabled_ = true;
  std::optional<double> last_acceleration_time_;
  Subscription key_listener_;
  Subscription accelerometer_listener_;
};

inline RenderUnit* const& HandleRenderUnit = RenderUnit::Instance;

}  // namespace ostrel
