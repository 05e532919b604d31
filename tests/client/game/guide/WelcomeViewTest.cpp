/*
 * Opens the welcome window on a test UI, finishes its loading, and then compares world-space boxes
 * to check that the start button and the greeting lie inside the window without overlapping.
 */
#include "client/game/guide/WelcomeView.h"

#include <gmock/gmock.h>

#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

// The node's own box on the screen.
Rect ScreenBox(const Node& node) {
  // Both corners are converted, rather than one corner plus the content size, so scaling by the
  // node or its parents shows in the resulting width and height.
  const Vec2 low = node.convertToWorldSpace({0, 0});
  const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
  return {low, Size{high.x - low.x, high.y - low.y}};
}

// Touching edges count as inside: an inner box equal to the outer one is held.
bool Holds(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() &&
         inner.maxY() <= outer.maxY();
}

TEST(WelcomeViewTest, TheButtonIsLabelledAndTheGreetingLiesInsideTheWindow) {
  TestUi ui;
  const std::unique_ptr<WelcomeView> view = NewView<WelcomeView>();
  WelcomeView& welcome = *view;
  welcome.Open();
  ui.FinishLoading(welcome);
  ASSERT_NE(welcome.GetRootNode(), nullptr);
  const Rect window = ScreenBox(*welcome.GetRootNode());

  const XButton& button = welcome.ui.Button("btn_startgame");
  EXPECT_EQ(button.getTitleText(), "开始游戏");
  EXPECT_TRUE(Holds(window, ScreenBox(button)));

  const XText& greeting = welcome.ui.Text("txt_welcome");
  EXPECT_FALSE(greeting.getString().empty());
  EXPECT_TRUE(Holds(window, ScreenBox(greeting)));
  // The box check above says nothing about the glyphs, so the measured text is compared with its
  // own box as well.
  EXPECT_LE(greeting.getTextSize().width, greeting.getBoxSize().width);
  EXPECT_LE(greeting.getTextSize().height, greeting.getBoxSize().height);
  EXPECT_FALSE(ScreenBox(greeting).intersectsRect(ScreenBox(button)));
}

}  // namespace
}  // namespace ostrel::test
