/*
 * Sets up the main stage, passes raw input on as global events and converts between tile, world
 * and screen coordinates. InitAsMainStage has to run first: it finds the game scene, creates the
 * interface root and connects the input. Touches arrive through an event layer behind the
 * interface, while keys and acceleration come straight from the input dispatcher. Tile conversions
 * are plain arithmetic on the configured tile size, whereas screen conversions ask the game scene.
 */
#include "client/core/RenderUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/config/Config.h"
#include "client/core/GameMapHelper.h"
#include "client/events/LayerEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/input/InputDispatcher.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr int BEHIND_THE_INTERFACE = -1;
// The world hears the accelerometer at most once in this many seconds of the frame clock.
constexpr double ACCELEROMETER_INTERVAL = 0.1;

// The tile that holds a world coordinate. A value off every map (or not a number) is held at the ends of
// int, which lie outside every map too, instead of overflowing.
int TileOf(double world, int tile_size) {
  // Rounds down, not toward zero: with a tile size of 10, 25 lies in tile 2 and -1 in tile -1.
  // Truncation would put -1 in tile 0, on the map.
  const double tile = std::floor(world / tile_size);
  if (std::isnan(tile)) return 0;
  return static_cast<int>(std::clamp(tile, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

const EventId<Touch>& EventOf(XuiTouchEventType type) {
  switch (type) {
    case XuiTouchEventType::Began:
      return LayerEventType::TOUCH_BEGAN;
    case XuiTouchEventType::Moved:
      return LayerEventType::TOUCH_MOVED;
    case XuiTouchEventType::Ended:
      return LayerEventType::TOUCH_ENDED;
    case XuiTouchEventType::Canceled:
      break;
  }
  // Returned after the switch, so that a value outside the listed cases also ends as a cancelled
  // touch.
  return LayerEventType::TOUCH_CANCELLED;
}

// Lies behind the interface and takes every touch that gets through to it.
class EventLayer : public Widget {
 public:
  EventLayer() {
    setTouchEnabled(true);
    setLocalZOrder(BEHIND_THE_INTERFACE);
  }

  // Accepts every point, so the negative z-order set in the constructor is what leaves the
  // interface the first chance at a touch.
  bool hitTest(Vec2 /*point*/) const override { return true; }

 protected:
  bool takesManyTouches() const override { return true; }
  void onTouch(XuiTouchEventType type, const Touch& touch) override {
    if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(EventOf(type), touch);
  }
};

}  // namespace

// Without a stage the two nodes were not made, so there is nothing to detach. The scene itself
// comes from the host and is left in place.
RenderUnit::~RenderUnit() {
  if (core_game_scene_ == nullptr) return;
  ui_root_->removeFromParent();
  event_layer_->removeFromParent();
}

void RenderUnit::InitAsMainStage() {
  // The scene pointer also marks the stage as set up; a second call must stop here, or it would
  // clear the scene with the interface already in it.
  if (core_game_scene_ != nullptr) return;
  Log("RenderUnit:InitAsMainStage");
  if (MainLoader::Instance != nullptr) MainLoader::Instance->CloseView();
  if (MainProber::Instance != nullptr) MainProber::Instance->CloseView();

  core_game_scene_ = &HostAdapter::GetGameScene();
  // Has to come before the interface root and event layer are added, since it empties the scene.
  core_game_scene_->removeAllChildren();
  ui_root_ = Node::create();
  core_game_scene_->addChildToRenderGroup(ui_root_, GRQ_UI);
  UpdateViewSize();
  ListenToInput();
  SetAccelerometerEnabled(false);
}

void RenderUnit::UpdateViewSize() {
  view_size_ = Director::Instance->getWinSize();
  GlobalData.screen_w = view_size_.width;
  GlobalData.screen_h = view_size_.height;
}

void RenderUnit::SetAccelerometerEnabled(bool enabled) {
  if (enabled == is_accelerometer_enabled_ || event_layer_ == nullptr) return;
  is_accelerometer_enabled_ = enabled;
}

void RenderUnit::ListenToInput() {
  event_layer_ = std::make_shared<EventLayer>();
  core_game_scene_->addChildToRenderGroup(event_layer_, GRQ_UI);

  InputDispatcher& input = Director::Instance->getInput();
  key_listener_ = input.key_released.Connect(
      [](int key_code) { GlobalEventSystem->Fire(LayerEventType::KEYBOARD_RELEASED, key_code); });
  accelerometer_listener_ = input.accelerated.Connect([this](double x, double y, double z) {
    if (!is_accelerometer_enabled_) return;
    // After an event at 5.00 a reading at 5.06 is dropped and one at 5.12 goes through. The time
    // is optional so that the first reading is not held back.
    if (last_acceleration_time_ && NOW_TIME < *last_acceleration_time_ + ACCELEROMETER_INTERVAL) return;
    last_acceleration_time_ = NOW_TIME;
    GlobalEventSystem->Fire(LayerEventType::ACCELEROMETER, x, y, z);
  });
}

// Copies the sizes and does not follow later changes, so it has to be called again once another
// map is loaded. Without a map the tile counts are 0.
void RenderUnit::UpdateWorldSize() {
  if (core_game_scene_ != nullptr) world_size_ = core_game_scene_->getWorldSize();
  const GameMap* map = HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetGameMap() : nullptr;
  world_logic_width_ = map != nullptr ? map->getLogicWidth() : 0;
  world_logic_height_ = map != nullptr ? map->getLogicHeight() : 0;
}

// Gives the centre of the tile: x 3 and x 3.7 both become 3.5 tile widths, which WorldToLogicXY
// turns back into tile 3. Dividing by 2.0 keeps the half unit of an odd tile size.
Vec2 RenderUnit::LogicToWorldXY(double x, double y) {
  return {std::floor(x) * Config::SCENE_TILE_WIDTH + Config::SCENE_TILE_WIDTH / 2.0,
          std::floor(y) * Config::SCENE_TILE_HEIGHT + Config::SCENE_TILE_HEIGHT / 2.0};
}

TilePoint RenderUnit::WorldToLogicXY(double x, double y) {
  return {TileOf(x, Config::SCENE_TILE_WIDTH), TileOf(y, Config::SCENE_TILE_HEIGHT)};
}

// Keeps the fraction, unlike LogicToWorldXY: x 3.7 becomes 3.7 tile widths, and 3 gives the tile's
// edge, not its centre. WorldToLogicEx is the exact counterpart.
Vec2 RenderUnit::LogicToWorldEx(double x, double y) {
  return {x * Config::SCENE_TILE_WIDTH, y * Config::SCENE_TILE_HEIGHT};
}

Vec2 RenderUnit::WorldToLogicEx(double x, double y) {
  return {x / Config::SCENE_TILE_WIDTH, y / Config::SCENE_TILE_HEIGHT};
}

Vec2 RenderUnit::ScreenToWorld(Vec2 point) const {
  // Before the stage is set up the point comes back unchanged, with an error logged, so the caller
  // gets screen coordinates in place of world ones.
  if (core_game_scene_ == nullptr) {
    ErrorLog("[RenderUnit] no game scene to convert a screen point");
    return point;
  }
  return core_game_scene_->screenToWorld(point);
}

Vec2 RenderUnit::WorldToScreen(Vec2 point) const {
  if (core_game_scene_ == nullptr) {
    ErrorLog("[RenderUnit] no game scene to convert a world point");
    return point;
  }
  return core_game_scene_->worldToScreen(point);
}

// The interface root is made by InitAsMainStage, which must have run before anything is added
// here.
void RenderUnit::AddUi(NodePtr node, std::optional<int> z_order, std::optional<int> tag) {
  ui_root_->addChild(std::move(node), z_order, tag);
}

}  // namespace ostrel
