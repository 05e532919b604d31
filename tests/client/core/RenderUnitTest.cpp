/*
 * Checks what RenderUnit does as the main stage and as a set of static helpers. InitAsMainStage
 * takes over the game scene, publishes the screen size and starts forwarding input, which the
 * tests feed through the InputDispatcher and collect by name in heard through Record. Other tests
 * cover the conversions between tiles, world pixels and screen points; screen points depend on the
 * map's view centre and camera scale. The rest create effects and animations and look at their
 * place, loop count and stop callbacks.
 */
#include "client/core/RenderUnit.h"

#include <gmock/gmock.h>

#include "client/config/Config.h"
#include "client/core/GameMapHelper.h"
#include "client/events/LayerEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ScenePort.h"
#include "engine/AnimateSprite.h"
#include "engine/GameScene.h"
#include "engine/input/InputDispatcher.h"
#include "support/LogCapture.h"
#include "support/TestHost.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

class RenderUnitTest : public testing::Test {
 protected:
  template <class... Args>
  void Record(const EventId<Args...>& event, std::string name) {
    // The event's arguments are ignored, so one helper suits events of any signature. The
    // subscriptions stay with the fixture and are destroyed before the stage.
    bindings.push_back(
        GlobalEventSystem->Bind(event, [this, name](const Args&...) { heard.push_back(name); }));
  }

  test::LogCapture log;
  test::TestHost host;
  test::Kernel kernel;
  InputDispatcher& input = Director::Instance->getInput();
  // Optional so that a test can delete the stage and look at the scene and the input afterwards.
  std::optional<RenderUnit> stage{std::in_place};
  std::vector<Subscription> bindings;
  std::vector<std::string> heard;
};

TEST_F(RenderUnitTest, TakesOverTheSceneOnceAndLeavesItWithItsWindows) {
  const NodePtr logo = Node::create();
  const NodePtr window = Node::create();
  // Stands for what the scene showed before: the first InitAsMainStage clears it away.
  HostAdapter::GetGameScene().addChildToRenderGroup(logo, GRQ_UI_UP);
  stage->InitAsMainStage();
  stage->AddUi(window);
  // The second call must change nothing; clearing the scene again would take the window with it.
  stage->InitAsMainStage();
  EXPECT_FALSE(logo->isRunning());
  EXPECT_TRUE(window->isRunning());
  EXPECT_EQ(stage->GetSize(), Size(1136, 640));
  EXPECT_EQ(GlobalData.screen_w, 1136);
  EXPECT_EQ(GlobalData.screen_h, 640);

  stage.reset();
  EXPECT_FALSE(window->isRunning());
  EXPECT_EQ(input.WidgetAt({1, 1}), nullptr);
}

TEST_F(RenderUnitTest, TheWorldGetsEveryTouchThatNoWidgetTakes) {
  stage->InitAsMainStage();
  const WidgetPtr button = Widget::create();
  // With the anchor at its corner the button covers 0 to 100 both ways, so 50, 50 is on it and
  // 500, 50 is not.
  button->setAnchorPoint(0, 0);
  button->setContentWH(100, 100);
  button->setTouchEnabled(true);
  stage->AddUi(button, -5);
  Record(LayerEventType::TOUCH_BEGAN, "began");
  Record(LayerEventType::TOUCH_MOVED, "moved");
  Record(LayerEventType::TOUCH_ENDED, "ended");
  Record(LayerEventType::TOUCH_CANCELLED, "cancelled");

  // A touch belongs to whoever took its start. Touch 0 stays with the button though it ends
  // outside; touch 1 stays with the world though it moves and ends on the button.
  input.TouchBegan(0, {50, 50});
  input.TouchEnded(0, {500, 50});
  input.TouchBegan(1, {500, 50});
  input.TouchBegan(2, {600, 50});
  input.TouchMoved(1, {50, 50});
  input.TouchEnded(1, {50, 50});
  input.TouchCancelled(2);
  EXPECT_THAT(heard, ElementsAre("began", "began", "moved", "ended", "cancelled"));
}

TEST_F(RenderUnitTest, KeysAreAlwaysReportedAndTheAccelerometerOnlyOnRequest) {
  stage->InitAsMainStage();
  Record(LayerEventType::KEYBOARD_RELEASED, "key");
  Record(LayerEventType::ACCELEROMETER, "shake");

  EXPECT_FALSE(stage->IsAccelerometerEnabled());
  input.Accelerate(1, 0, 0);
  input.KeyReleased(KeyCode::BACK);
  stage->SetAccelerometerEnabled(true);
  input.Accelerate(1, 0, 0);
  kernel.Step(0.04);
  input.Accelerate(1, 0, 0);  // Too soon after the last.
  // This makes 0.04 + 0.07 = 0.11 s since the last reading that was passed on, which is long
  // enough.
  kernel.Step(0.07);
  input.Accelerate(1, 0, 0);
  stage->SetAccelerometerEnabled(false);
  kernel.RunFor(1);
  input.Accelerate(1, 0, 0);
  EXPECT_THAT(heard, ElementsAre("key", "shake", "shake"));
}

TEST_F(RenderUnitTest, TheInterfaceLiesOverTheWorldAndUnderTheLoadingScreens) {
  GameScene& scene = HostAdapter::GetGameScene();
  stage->InitAsMainStage();
  const Node* ui_group = stage->GetUiRoot()->getParent();
  ASSERT_NE(ui_group, nullptr);
  EXPECT_EQ(ui_group, &scene.getRenderGroup(GRQ_UI));
  EXPECT_LT(scene.getRenderGroup(GRQ_SCENE_OBJ + 2).getLocalZOrder(), ui_group->getLocalZOrder());
  EXPECT_LT(ui_group->getLocalZOrder(), scene.getRenderGroup(GRQ_UI_UP).getLocalZOrder());
  EXPECT_LT(scene.getRenderGroup(GRQ_MAP).getLocalZOrder(),
            scene.getRenderGroup(GRQ_SHADOW).getLocalZOrder());
  EXPECT_LT(scene.getRenderGroup(GRQ_SHADOW).getLocalZOrder(),
            scene.getRenderGroup(GRQ_SCENE_OBJ).getLocalZOrder());
  const NodePtr window = Node::create();
  stage->AddUi(window, 3, 7);
  EXPECT_EQ(stage->GetUiRoot()->getChildByTag(7), window);
  EXPECT_EQ(window->getLocalZOrder(), 3);
}

TEST_F(RenderUnitTest, TilesAndWorldPixelsConvertBothWays) {
  constexpr double TW = Config::SCENE_TILE_WIDTH;
  constexpr double TH = Config::SCENE_TILE_HEIGHT;
  EXPECT_EQ(RenderUnit::LogicToWorldXY(3.7, 2), Vec2(3 * TW + TW / 2, 2 * TH + TH / 2));
  // Tiles round down and not towards zero: -0.5 is in tile -1, whose centre is at -TW / 2.
  EXPECT_EQ(RenderUnit::LogicToWorld({-0.5, 0}), Vec2(-TW + TW / 2, TH / 2));
  // The Ex forms keep the fraction and add no half tile, so whole numbers give the tile's corner.
  EXPECT_EQ(RenderUnit::LogicToWorldEx(3.7, 2), Vec2(3.7 * TW, 2 * TH));
  EXPECT_EQ(RenderUnit::WorldToLogicEx(3.7 * TW, -TH / 2), Vec2(3.7, -0.5));

  struct Case {
    Vec2 world;
    TilePoint tile;
  };
  // A tile takes in its lower edge and not its upper one. Coordinates beyond int are clamped and
  // NaN gives 0, because converting either to int directly would be undefined behaviour.
  for (const Case& c : std::vector<Case>{{{0, 0}, {0, 0}},
                                         {{TW - 0.01, TH - 0.01}, {0, 0}},
                                         {{TW, TH}, {1, 1}},
                                         {{-1, -1}, {-1, -1}},
                                         {{-TW, 5 * TH + 1}, {-1, 5}},
                                         {{1e300, -1e300}, {INT_MAX, INT_MIN}},
                                         {{std::nan(""), 0}, {0, 0}}}) {
    EXPECT_EQ(RenderUnit::WorldToLogic(c.world), c.tile) << c.world.x << ", " << c.world.y;
  }
  // Negative tiles are included because truncation would break the way back there: the centre of
  // tile -1 lies at -0.5 tiles, which would become 0.
  for (int x = -3; x <= 3; ++x) {
    for (int y = -3; y <= 3; ++y) {
      const Vec2 centre = RenderUnit::LogicToWorldXY(x, y);
      EXPECT_EQ(RenderUnit::WorldToLogicXY(centre.x, centre.y), (TilePoint{x, y}));
    }
  }
}

class LoadingScreen : public ScenePort {
 public:
  bool IsSceneLoading() const override { return false; }
};

TEST_F(RenderUnitTest, ScreenPointsFollowTheViewCentreAndTheCameraScale) {
  stage->InitAsMainStage();
  HostAdapter::GetGameScene().SetViewRect({{}, stage->GetSize()});  // As start-up does.
  LoadingScreen loading_screen;
  ScenePort::Binding binding{loading_screen};
  GameVoManager records;
  GameMapHelper helper{*stage};
  helper.ChangeScene(1);
  GameMap& map = *helper.GetGameMap();
  const Vec2 screen_centre = stage->GetSize().center();

  struct Case {
    Vec2 view_centre;
    double scale;
  };
  for (const Case& c :
       std::vector<Case>{{{568, 320}, 1}, {{2000, 3000}, 1}, {{2000, 3000}, 2}, {{100, 50}, 0.5}}) {
    map.setViewCenterPoint(c.view_centre.x, c.view_centre.y);
    map.setCameraScale(c.scale);
    const std::string name = std::to_string(c.view_centre.x) + " at " + std::to_string(c.scale);
    EXPECT_EQ(stage->ScreenToWorld(screen_centre), c.view_centre) << name;
    // A screen distance is divided by the scale: around 2000, 3000 at scale 2, the offset 100, -40
    // lands on 2050, 2980.
    EXPECT_EQ(stage->ScreenToWorld(screen_centre + Vec2(100, -40)), c.view_centre + Vec2(100, -40) / c.scale)
        << name;
    // The way back multiplies: 10, 20 in the world becomes 20, 40 on the screen at scale 2.
    EXPECT_EQ(stage->WorldToScreen(c.view_centre + Vec2(10, 20)), screen_centre + Vec2(10, 20) * c.scale)
        << name;
  }
}

TEST_F(RenderUnitTest, WithoutTheMainStageAScreenPointStaysAsItIs) {
  EXPECT_EQ(stage->ScreenToWorld({5, 6}), Vec2(5, 6));
  EXPECT_EQ(stage->WorldToScreen({5, 6}), Vec2(5, 6));
  EXPECT_TRUE(log.Contains("[RenderUnit] no game scene"));
}

TEST_F(RenderUnitTest, AnEffectIsCentredUnlessPlacedAndEndlessFromTenLoops) {
  const NodePtr parent = Node::create();
  parent->setContentWH(80, 40);
  // Ten loops are turned into MAX_LOOPS, while the nine below stay nine. With no position given,
  // the effect goes to the middle of its 80 × 40 parent, at 40, 20.
  const auto centred = RenderUnit::CreateEffect(990, parent.get(), {.loops = 10});
  const auto placed =
      RenderUnit::CreateEffect(991, parent.get(), {.zorder = 7, .loops = 9, .position = Vec2{1, 2}});

  EXPECT_EQ(parent->getChildByTag(100), centred);
  EXPECT_EQ(centred->getAnimateName(), "effect_ui_990");
  EXPECT_EQ(centred->getPosition(), Vec2(40, 20));
  EXPECT_EQ(centred->getLoops(), COMMON_CONSTS::MAX_LOOPS);
  EXPECT_EQ(placed->getLocalZOrder(), 7);
  EXPECT_EQ(placed->getPosition(), Vec2(1, 2));
  EXPECT_EQ(placed->getLoops(), 9);
  EXPECT_FALSE(RenderUnit::CreateEffect(std::nullopt)->isPlaying());
}

TEST_F(RenderUnitTest, AnEffectWithoutAnIdIsEmptyButStillAttachedAndListening) {
  const NodePtr parent = Node::create();
  int stops = 0;
  const auto empty = RenderUnit::CreateEffect(std::nullopt, parent.get(), {.on_stop = [&] { ++stops; }});
  // An id without an effect is logged, but the caller still gets a sprite that hangs under the
  // parent and does not play.
  const auto unknown = RenderUnit::CreateEffect(-4, parent.get(), {.zorder = 3, .on_stop = [&] { ++stops; }});
  EXPECT_EQ(empty->getParent(), parent.get());
  EXPECT_EQ(unknown->getParent(), parent.get());
  EXPECT_FALSE(unknown->isPlaying());
  EXPECT_TRUE(log.Contains("[RenderUnit] no such effect:"));
  const auto loose = RenderUnit::CreateEffect(std::nullopt);
  EXPECT_EQ(loose->getParent(), nullptr);
  EXPECT_EQ(loose->getPosition(), Vec2());
}

TEST_F(RenderUnitTest, AnAnimationCallsBackWhenItsLoopsRunOutAndLogsAMissingSheet) {
  int stops = 0;
  const auto missing =
      RenderUnit::CreateAnimSprite("res/effect_ui/no_such.png", "nothing", 0.05, 1, false, [&] { ++stops; });
  const auto defaulted = RenderUnit::CreateAnimSprite("res/effect_ui/no_such.png", "nothing");
  EXPECT_EQ(defaulted->getLoops(), COMMON_CONSTS::MAX_LOOPS);
  EXPECT_EQ(defaulted->getFrameInterval(), FrameTime::Effect);
  EXPECT_FALSE(defaulted->isFlippedX());
  const NodePtr holder = Node::create();
  HostAdapter::GetGameScene().addChildToRenderGroup(holder, GRQ_UI);
  holder->addChild(missing);
  // The callbacks add 1 and 10, so a total of exactly 10 shows that the nine loops ended once and
  // the missing sheet did not call back.
  const auto nine = RenderUnit::CreateEffect(24, holder.get(), {.loops = 9, .on_stop = [&] { stops += 10; }});
  host.RunFor(60);
  EXPECT_EQ(stops, 10);
  EXPECT_TRUE(log.Contains("[RenderUnit] animation not loaded"));
}

}  // namespace
}  // namespace ostrel
