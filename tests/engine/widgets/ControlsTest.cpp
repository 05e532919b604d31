/*
 * Shows buttons, a check box, a slider and a joystick on a test stage, sends them taps and finger
 * moves at screen points, and compares what their listeners recorded and what was drawn. Widgets
 * are placed by their centre and BOX is 30 by 30, which gives the expected bounds and offsets
 * below. Pictures that fail to load are tried as well, with the log captured.
 */
#include <gmock/gmock.h>

#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XJoystick.h"
#include "engine/widgets/XSlider.h"
#include "native/headless/RecordingCanvas.h"
#include "support/LogCapture.h"
#include "support/Stage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::Pair;
using ControlsTest = Stage;

TEST_F(ControlsTest, AMissingPictureGivesNoWidgetOrLeavesTheOldOne) {
  LogCapture log;
  EXPECT_EQ(XButton::create("res/ui/none.png"), nullptr);
  EXPECT_EQ(XImage::create(BOX, false), nullptr);
  const auto image = XImage::create(PHOTO, false);
  // A failed load logs one error and keeps the 64 x 48 picture; with the two failed creations that
  // makes three errors.
  EXPECT_FALSE(image->loadTexture(PHOTO, true));
  EXPECT_EQ(image->getContentSize(), Size(64, 48));
  EXPECT_EQ(log.Errors().size(), 3U);
}

TEST_F(ControlsTest, AToggleAndACheckBoxHaveFlippedWhenTheirListenerRuns) {
  const auto toggle = Show(XButton::create(BOX, PRESSED), {50, 50});
  const auto check = Show(XCheckBox::create(BOX, "", "", PRESSED, ""), {150, 50});
  std::vector<bool> seen;
  toggle->setToggle(true);
  toggle->addClickEventListener([&] { seen.push_back(toggle->isTogglePressed()); });
  check->addClickEventListener([&] { seen.push_back(check->isSelected()); });
  Tap(toggle);
  EXPECT_EQ(toggle->getImage().path(), PRESSED);
  Tap(toggle);
  Tap(check);
  // The listeners read the state while they run, so a flip made after the click would give the
  // opposite values here.
  EXPECT_THAT(seen, ElementsAre(true, false, true));
}

TEST_F(ControlsTest, APlayedClickActsAsATapEvenWhereTheWidgetIsCovered) {
  const auto toggle = Show(XButton::create(BOX, PRESSED), {50, 50});
  std::vector<std::string> seen;
  toggle->setToggle(true);
  toggle->addTouchEventListener([&](Widget&, XuiTouchEventType type, const Touch&) {
    seen.push_back(type == XuiTouchEventType::Began   ? "began"
                   : type == XuiTouchEventType::Ended ? "ended"
                                                      : "other");
  });
  toggle->addClickEventListener(
      [&] { seen.push_back(toggle->isTogglePressed() ? "click on" : "click off"); });
  Show(XButton::create(BOX, PRESSED), {50, 50});  // On top of it.
  // A finger at this point would meet the upper button; the call goes straight to the lower one,
  // which hears both touch events before its click.
  toggle->performClick();
  EXPECT_THAT(seen, ElementsAre("began", "ended", "click on"));
}

TEST_F(ControlsTest, AButtonWithOnePictureGrowsWhenPressedAndGreysWhenDisabled) {
  const auto button = Show(XButton::create(BOX), {50, 50});
  button->setHittedScale(2);
  Press({50, 50});
  // Scaled about its centre, the 30 wide box becomes 60 wide and starts at 50 - 30 = 20.
  EXPECT_EQ(RecordingCanvas::Capture().at(0).bounds, Rect(20, 20, 60, 60));
  Release({50, 50});
  button->setEnabled(false);
  const auto drawn = RecordingCanvas::Capture().at(0);
  EXPECT_EQ(drawn.bounds, Rect(35, 35, 30, 30));
  EXPECT_TRUE(drawn.paint.grey);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerUpToItsMaximum) {
  const auto slider = Show(XSlider::create9Sprite({200, 10}, BOX, BAR, BAR), {100, 50});
  std::vector<double> percents;
  slider->setMaxPercent(80);
  slider->addSliderEventListener([&](XSlider&, double percent) { percents.push_back(percent); });
  Press({51, 50});
  MoveFinger({500, 90});
  Release({600, 90});
  // The slider spans x 0 to 200, so 51 is 25.5 percent, told as 26. The maximum caps the value and
  // does not rescale it, which would give 20.4. The release further out adds no third event.
  EXPECT_THAT(percents, ElementsAre(26, 80));
}

TEST_F(ControlsTest, AJoystickRepeatsWhileHeldAndKeepsItsBallInside) {
  const auto stick = Show(XJoystick::create(BOX, PRESSED), {50, 50});
  std::vector<std::pair<XuiJoystickEventType, Vec2>> events;
  stick->setEventInterval(0.24);
  stick->addJoystickEventListener(
      [&](XJoystick&, XuiJoystickEventType type, Vec2 offset) { events.emplace_back(type, offset); });
  Press({55, 50});
  MoveFinger({50, 110});
  RunFor(0.6);
  Release({50, 110});
  RunFor(0.6);
  using enum XuiJoystickEventType;
  const Vec2 rim{0, 15};
  // The finger is 60 above the centre, but the offset stops at 15, half of BOX. In 0.6 seconds the
  // 0.24 interval passes twice, at 0.24 and 0.48, hence two Held events; the move itself reports
  // none, and nothing follows the release.
  EXPECT_THAT(events,
              ElementsAre(Pair(Began, Vec2(5, 0)), Pair(Held, rim), Pair(Held, rim), Pair(Ended, rim)));
  EXPECT_EQ(stick->getBallOffset(), Vec2());
}

}  // namespace
}  // namespace ostrel
