/*
 * Shows nodes on a stage, captures what they draw as a list of records and checks each record's
 * place, source texels and paint. Records come in drawing order, so an index also tells what lies
 * behind what.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/ProgressTimer.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "native/headless/RecordingCanvas.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

using DrawingTest = test::Stage;

TEST_F(DrawingTest, ANineSliceKeepsItsCornersUnlessTheBoxIsTooSmall) {
  // In the 30 by 30 picture this inner part leaves borders of 4 on the left, 6 on the right, 6 on
  // top and 4 below. At 100 by 60 the middle piece is thus 100 - 10 = 90 wide and 60 - 10 = 50
  // high.
  const auto image = Show(XImage::create9Sprite(BOX, true, {4, 6, 20, 20}), {50, 30});
  image->setContentWH(100, 60);
  auto drawn = RecordingCanvas::Capture();
  ASSERT_EQ(drawn.size(), 9U);
  EXPECT_EQ(drawn[0].bounds, Rect(0, 0, 4, 4));
  EXPECT_EQ(drawn[0].texels, Rect(0, 26, 4, 4));
  EXPECT_EQ(drawn[4].bounds, Rect(4, 4, 90, 50));
  EXPECT_EQ(drawn[4].texels, Rect(4, 6, 20, 20));

  // The borders need 10 but have 5, so they shrink by half, the corner of 4 becomes 2, and only
  // the four corners are left.
  image->setContentWH(5, 5);
  drawn = RecordingCanvas::Capture();
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(drawn[0].bounds.size(), Size(2, 2));
}

TEST_F(DrawingTest, ChildrenInheritOpacityGreyAndClipButNotColour) {
  const auto window = Show(XLayout::create(50, 50));
  window->setClippingEnabled(true);
  window->setOpacity(51);
  window->setColor({9, 9, 9});
  window->setGrey(true);
  for (const double x : {50, 500}) {
    const auto image = XImage::create(BOX);
    image->setPosition(x, 25);
    window->addChild(image);
  }
  const auto drawn = RecordingCanvas::Capture();
  // The image at 500 lies outside the window and is not recorded. The one at 50 spans 35 to 65 and
  // is cut at the window's edge, 50.
  ASSERT_EQ(drawn.size(), 1U);
  EXPECT_EQ(drawn[0].bounds, Rect(35, 10, 15, 30));
  EXPECT_EQ(drawn[0].paint.color, Color4B(255, 255, 255, 51));
  EXPECT_TRUE(drawn[0].paint.grey);
}

TEST_F(DrawingTest, ANodeThatKeepsItsOpacityFadesItselfAloneOverItsNegativeChildren) {
  const auto window = Show(XLayout::create(50, 50));
  window->setOpacity(102);
  const auto picture = XImage::create(BOX);
  picture->setOpacity(51);
  picture->setCascadeOpacityEnabled(false);
  window->addChild(picture);
  picture->addChild(XImage::create(BOX), 1);
  picture->addChild(XImage::create(BOX), -1);
  std::vector<int> alphas;
  for (const RecordingCanvas::Record& record : RecordingCanvas::Capture())
    alphas.push_back(record.paint.color.a);
  // The child at -1 comes first, then the picture, then the child at 1. The picture gets 102 * 51
  // / 255 = 20, while its children take the window's 102 without the picture's 51.
  EXPECT_THAT(alphas, testing::ElementsAre(102, 20, 102));
}

TEST_F(DrawingTest, ALoadingBarCutsItsPictureInsteadOfSqueezingIt) {
  const auto bar = Show(XLoadingBar::create(BAR), {50, 5});
  bar->setPercent(25);
  EXPECT_EQ(RecordingCanvas::Capture().at(0).texels, Rect(0, 30, 25, 10));
  // A percentage that is not a number must draw nothing.
  bar->setPercent(std::nan(""));
  EXPECT_TRUE(RecordingCanvas::Capture().empty());
}

TEST_F(DrawingTest, AReversedTimerSweepsToTheLeft) {
  const auto timer = Show(ProgressTimer::create(Sprite::create(BOX, true)), {15, 15});
  timer->setReverseDirection(true);
  timer->setPercentage(25);
  const Rect bounds = RecordingCanvas::Capture().at(0).bounds;
  // A quarter turn to the left from the top fills the upper left quarter of the 30 by 30 picture,
  // centred at (7.5, 22.5).
  EXPECT_LT((bounds.center() - Vec2{7.5, 22.5}).length(), 1e-9);
}

TEST_F(DrawingTest, AClippingNodeDrawsItsStencilAndThenItsChildren) {
  const auto stencil = DrawNode::create();
  stencil->drawSegment({0, 0}, {10, 0}, 2, {});
  Show(ClippingNode::create(stencil), {100, 100})->addChild(XImage::create(BOX));
  const auto drawn = RecordingCanvas::Capture();
  std::vector<RecordingCanvas::Kind> kinds;
  for (const auto& record : drawn) kinds.push_back(record.kind);
  using enum RecordingCanvas::Kind;
  ASSERT_THAT(kinds, ::testing::ElementsAre(BEGIN_STENCIL, SHAPE, BEGIN_MASKED, IMAGE, END_MASKED));
  // The width 2 reaches to both sides of the line, which makes the shape 4 high, and nothing is
  // added at its ends.
  EXPECT_EQ(drawn[1].bounds, Rect(100, 98, 10, 4));
}

}  // namespace
}  // namespace ostrel
