/*
 * Checks two tools for node trees: cloning a tree into a copy for show, and greying a tree and
 * back. Cloning is judged by recorded drawing operations instead of by properties, so a property
 * that is lost shows as a different picture. Greying is judged by the colours and outline that
 * come back.
 */
#include "client/utils/UiNodeTools.h"

#include "engine/Sprite.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Stage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using UiNodeToolsTest = test::Stage;

TEST_F(UiNodeToolsTest, ACloneDrawsLikeItsSourceButTakesNoTouches) {
  const auto source = Show(XLayout::create(100, 100), {200, 200});
  const auto sprite = Sprite::create(BAR, true);
  sprite->setRotation(30);
  sprite->setScale(2, 3);
  sprite->setColor({1, 2, 3});
  sprite->setOpacity(99);
  const auto layer = LayerColor::create({4, 5, 6, 7}, {50, 50});
  // Touch is switched on here so that the check at the end can tell a clone that copies it.
  layer->setTouchEnabled(true);
  source->addChild(sprite, 2);
  source->addChild(layer, -1);
  source->addChild(XText::create("text", "", 30));
  source->addChild(XButton::create(BOX));
  const auto original = RecordingCanvas::Capture();

  // With the source off the stage, the second recording and the search for widgets see the clone
  // alone. It stands at the source's position, since the recorded bounds must match.
  source->removeFromParent();
  Show(cloneUINode(*source), source->getPosition());
  const auto cloned = RecordingCanvas::Capture();
  // A fatal check, because the loop indexes both recordings by the clone's size.
  ASSERT_EQ(cloned.size(), original.size());
  for (size_t index = 0; index < cloned.size(); ++index) {
    EXPECT_EQ(cloned[index].content, original[index].content);
    EXPECT_EQ(cloned[index].bounds, original[index].bounds);
    EXPECT_EQ(cloned[index].paint.color, original[index].paint.color);
  }
  for (const auto& widget : test::FindAll<Widget>()) EXPECT_FALSE(widget->isTouchEnabled());
}

TEST_F(UiNodeToolsTest, ClonedTitlesAndRichTextsAreEmpty) {
  const auto button = XButton::create(BOX);
  button->setTitleText("title");
  EXPECT_TRUE(test::VisibleTexts(cloneUINode(*button).get()).empty());

  const auto rich = XRichText::create();
  rich->setContentWH(80, 20);
  rich->pushBackImage(BOX);
  const NodePtr copy = cloneUINode(*rich);
  EXPECT_EQ(copy->getContentSize(), Size(80, 20));
  EXPECT_EQ(copy->getChildrenCount(), 0);
}

TEST_F(UiNodeToolsTest, GreyingGivesTextsBackTheLookTheyHadTheFirstTime) {
  const Color3B red{255, 0, 0};
  const auto button = XButton::create(BOX);
  XText& title = *button->getTitleLabel();
  button->setColor(red);
  title.setColor(red);
  title.enableOutline();

  setGray(*button, true);
  EXPECT_TRUE(button->isGrey());
  // The button keeps its own colour while grey; its title is recoloured and loses the outline.
  EXPECT_EQ(button->getColor(), red);
  EXPECT_NE(title.getColor(), red);
  EXPECT_FALSE(title.getStyle().outline);

  setGray(*button, false);
  // The look is remembered at the first greying, so this blue is lost and the title returns to
  // red.
  title.setColor({0, 0, 255});
  setGray(*button, true);
  setGray(*button, false);
  EXPECT_FALSE(button->isGrey());
  EXPECT_EQ(title.getColor(), red);
  EXPECT_TRUE(title.getStyle().outline);
}

}  // namespace
}  // namespace ostrel
