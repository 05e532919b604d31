#include "client/core/RenderUnit.h"

#include <gmock/gmock.h>

#include "client/events/LayerEventType.h"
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
    bindings.push_back(
        GlobalEventSystem->Bind(event, [this, name](const Args&...) { heard.push_back(name); }));
  }

  test::LogCapture log;
  test::TestHost host;
  test::Kernel kernel;
  InputDispatcher& input = Director::Instance->getInput();
  std::optional<RenderUnit> stage{std::in_place};
  std::vector<Subscription> bindings;
  std::vector<std::string> heard;
};

TEST_F(RenderUnitTest, TakesOverTheSceneOnceAndLeavesItWithItsWindows) {
  const NodePtr logo = Node::create();
  const NodePtr window = Node::create();
  HostAdapter::GetGameScene().addChildToRenderGroup(logo, GRQ_UI_UP);
  stage->InitAsMainStage();
  stage->AddUi(window);
  stage->InitAsMainStage();
  EXPECT_FALSE(logo->isRunning());
  EXPECT_TRUE(window->isRunning());
  EXPECT_EQ(stage->GetSize(), Size(1136, 640));

  stage.reset();
  EXPECT_FALSE(window->isRunning());
  EXPECT_EQ(input.WidgetAt({1, 1}), nullptr);
}

TEST_F(RenderUnitTest, TheWorldGetsEveryTouchThatNoWidgetTakes) {
  stage->InitAsMainStage();
  const WidgetPtr button = Widget::create();
  button->setAnchorPoint(0, 0);
  button->setContentWH(100, 100);
  button->setTouchEnabled(true);
  stage->AddUi(button, -5);
  Record(LayerEventType::TOUCH_BEGAN, "began");
  Record(LayerEventType::TOUCH_MOVED, "moved");
  Record(LayerEventType::TOUCH_ENDED, "ended");
  Record(LayerEventType::TOUCH_CANCELLED, "cancelled");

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

  input.Accelerate(1, 0, 0);
  input.KeyReleased(KeyCode::BACK);
  stage->SetAccelerometerEnabled(true);
  input.Accelerate(1, 0, 0);
  EXPECT_THAT(heard, ElementsAre("key", "shake"));
}

TEST_F(RenderUnitTest, AnEffectIsCentredUnlessPlacedAndEndlessFromTenLoops) {
  const NodePtr parent = Node::create();
  parent->setContentWH(80, 40);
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

}  // namespace
}  // namespace ostrel
