#include "client/core/RenderUnit.h"

#include <cmath>

#include "client/config/Config.h"
#include "client/core/GameMapHelper.h"
#include "client/events/LayerEventType.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "client/systool/EventSystem.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/input/InputDispatcher.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr int BEHIND_THE_INTERFACE = -1;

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
  return LayerEventType::TOUCH_CANCELLED;
}

// Lies behind the interface and takes every touch that gets through to it.
class EventLayer : public Widget {
 public:
  EventLayer() {
    setTouchEnabled(true);
    setLocalZOrder(BEHIND_THE_INTERFACE);
  }

  bool hitTest(Vec2 /*point*/) const override { return true; }

 protected:
  bool takesManyTouches() const override { return true; }
  void onTouch(XuiTouchEventType type, const Touch& touch) override {
    if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(EventOf(type), touch);
  }
};

}  // namespace

RenderUnit::~RenderUnit() {
  if (core_game_scene_ == nullptr) return;
  ui_root_->removeFromParent();
  event_layer_->removeFromParent();
}

void RenderUnit::InitAsMainStage() {
  if (core_game_scene_ != nullptr) return;
  Log("RenderUnit:InitAsMainStage");
  if (MainLoader::Instance != nullptr) MainLoader::Instance->CloseView();
  if (MainProber::Instance != nullptr) MainProber::Instance->CloseView();

  core_game_scene_ = &HostAdapter::GetGameScene();
  core_game_scene_->removeAllChildren();
  view_size_ = Director::Instance->getWinSize();
  ui_root_ = Node::create();
  core_game_scene_->addChildToRenderGroup(ui_root_, GRQ_UI);
  ListenToInput();
}

void RenderUnit::ListenToInput() {
  event_layer_ = std::make_shared<EventLayer>();
  core_game_scene_->addChildToRenderGroup(event_layer_, GRQ_UI);

  InputDispatcher& input = Director::Instance->getInput();
  key_listener_ = input.key_released.Connect(
      [](int key_code) { GlobalEventSystem->Fire(LayerEventType::KEYBOARD_RELEASED, key_code); });
  accelerometer_listener_ = input.accelerated.Connect([this](double x, double y, double z) {
    if (is_accelerometer_enabled_) GlobalEventSystem->Fire(LayerEventType::ACCELEROMETER, x, y, z);
  });
}

void RenderUnit::UpdateWorldSize() {
  if (core_game_scene_ != nullptr) world_size_ = core_game_scene_->getWorldSize();
  const GameMap* map = HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetGameMap() : nullptr;
  world_logic_width_ = map != nullptr ? map->getLogicWidth() : 0;
  world_logic_height_ = map != nullptr ? map->getLogicHeight() : 0;
}

Vec2 RenderUnit::LogicToWorldXY(double x, double y) {
  return {std::floor(x) * Config::SCENE_TILE_WIDTH + Config::SCENE_TILE_WIDTH / 2.0,
          std::floor(y) * Config::SCENE_TILE_HEIGHT + Config::SCENE_TILE_HEIGHT / 2.0};
}

void RenderUnit::AddUi(NodePtr node, std::optional<int> z_order, std::optional<int> tag) {
  ui_root_->addChild(std::move(node), z_order, tag);
}

}  // namespace ostrel
