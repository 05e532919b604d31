/*
 * Presses, moves and lifts a simulated finger to check a joystick that appears under a touch held
 * for half a second. The callback writes each event to reports as a letter and an offset from the
 * point first touched, so the tests compare whole series of events.
 */
#include "client/gameui/widgets/AnyJoystick.h"

#include <gmock/gmock.h>

#include "client/systool/FrameClock.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 START{300, 200};

class AnyJoystickTest : public testing::Test {
 protected:
  AnyJoystickTest() {
    joystick->Create("res/xui/common/cell_100.png", "res/xui/common/orn_100.png");  // A disc of radius 36.
    joystick->SetCallback([this](JoystickEvent kind, double x, double y) {
      // The event's value picks the letter, so begin, update and end must be numbered 0, 1 and 2.
      reports.push_back(fmt::format("{} {},{}", "BUE"[static_cast<int>(kind)], x, y));
    });
    HandleRenderUnit->AddUi(view);
    ui.Step();
  }

  test::TestUi ui;
  std::unique_ptr<AnyJoystick> joystick = std::make_unique<AnyJoystick>();
  // Initialised from joystick, so it must be declared after it.
  NodePtr view = joystick->GetView();
  std::vector<std::string> reports;
};

TEST_F(AnyJoystickTest, AShortTouchIsNoJoystick) {
  test::Press(START);
  ui.RunFor(0.45);
  test::Release(START);
  ui.RunFor(1);
  EXPECT_THAT(reports, IsEmpty());
  EXPECT_FALSE(view->isVisible());
}

TEST_F(AnyJoystickTest, AStillFingerStartsItAfterHalfASecondAndItBrightensToFull) {
  test::Press(START);
  const double pressed_at = Status.NowTime;
  ASSERT_TRUE(ui.RunUntil([&] { return !reports.empty(); }, test::FRAME));
  EXPECT_GT(Status.NowTime - pressed_at, 0.5);
  // The start may come up to 0.1 seconds and a frame late.
  EXPECT_LE(Status.NowTime - pressed_at, 0.6 + test::FRAME);
  EXPECT_THAT(reports, ElementsAre("B 0,0"));
  EXPECT_TRUE(view->isVisible());

  ui.RunFor(1);
  EXPECT_EQ(view->getOpacity(), 255);
  // One start and at least six updates: a finger that rests still keeps reporting.
  ASSERT_GE(reports.size(), 7);
  EXPECT_THAT(std::vector(reports.begin() + 1, reports.end()), testing::Each("U 0,0"));
}

TEST_F(AnyJoystickTest, AHeldFingerSteersWithinTheDiscUntilReleased) {
  test::Press(START);
  test::MoveFinger(START + Vec2{-5, 10});
  ASSERT_TRUE(ui.RunUntil([&] { return !reports.empty(); }, test::FRAME));
  // The finger has moved on, but the joystick stands where it first touched.
  EXPECT_EQ(view->getPosition(), START);
  EXPECT_EQ(view->getOpacity(), 64);

  // Far outside the disc, so the offset is cut to the radius: 200,0 is reported as 36,0.
  test::MoveFinger(START + Vec2{200, 0});
  InputDispatcher& input = Director::Instance->getInput();
  // A second finger comes and goes; the joystick must neither follow it nor end with it.
  input.TouchBegan(1, {600, 500});
  input.TouchEnded(1, {600, 400});
  ui.RunFor(0.25);
  EXPECT_EQ(view->getOpacity(), 128);

  test::Release(START + Vec2{0, -100});
  ui.RunFor(0.3);
  EXPECT_THAT(reports, ElementsAre("B -5,10", "U 36,0", "U 36,0", "E 0,-36"));
  EXPECT_FALSE(view->isVisible());
  // The last child has returned to the middle.
  EXPECT_EQ(view->getChildren().back()->getPosition(), Vec2());
}

TEST_F(AnyJoystickTest, TheCallbackMayDestroyTheJoystick) {
  joystick->SetCallback([this](JoystickEvent, double, double) { joystick.reset(); });
  // The first event already destroys the joystick, so the release below finds none.
  test::Press(START);
  ui.RunFor(1);
  test::Release(START);
  EXPECT_EQ(joystick, nullptr);
}

}  // namespace
}  // namespace ostrel
