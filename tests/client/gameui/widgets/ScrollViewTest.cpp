/*
 * Taps the two arrows beside a horizontal row and checks how far the row moves and which arrows
 * show. The arrows depend on where the row stands and on how many items it has against how many
 * fit. The paging object gets plain pointers, while the fixture shares ownership of the widgets,
 * so they can outlive it.
 */
#include "client/gameui/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

// Ten items of 100 points, four of them showing.
class ScrollViewTest : public testing::Test {
 protected:
  ScrollViewTest() {
    row->setInnerContainerSize({1000, 100});
    for (const NodePtr& node : {NodePtr(row), NodePtr(left), NodePtr(right)}) HandleRenderUnit->AddUi(node);
    arrows->SetScrollView(row.get(), left.get(), right.get(), 4, 10);
  }
  std::string Arrows() const {
    return std::string(left->isVisible() ? "<" : "") + (right->isVisible() ? ">" : "");
  }
  void Click(const NodePtr& arrow) {
    // The wait is longer than one page takes to scroll, so the row has come to rest when this
    // returns.
    test::Tap(*arrow);
    ui.RunFor(0.4);
  }

  test::TestUi ui;
  std::shared_ptr<XScrollView> row = XUI::CreateScrollView(400, 300, 400, 100, ScrollDir::Horizontal);
  WidgetPtr left = XUI::CreateLayout(100, 300, 40, 40);
  WidgetPtr right = XUI::CreateLayout(700, 300, 40, 40);
  std::unique_ptr<ScrollView> arrows = std::make_unique<ScrollView>();
};

TEST_F(ScrollViewTest, ArrowsPageAtASteadyPaceAndHideAtTheEnds) {
  EXPECT_EQ(Arrows(), ">");
  test::Tap(*right);
  ui.Step(0.15);
  // The content can move 1000 - 400 = 600 points, so x is expected at -204 in the middle of the
  // first page.
  EXPECT_NEAR(row->getInnerPosition().x, -600 * 0.34, 1e-6);
  ui.RunFor(0.2);
  EXPECT_EQ(Arrows(), "<>");
  Click(right);
  EXPECT_EQ(Arrows(), "<");
  Click(left);
  Click(left);
  EXPECT_EQ(Arrows(), ">");
  EXPECT_EQ(row->getInnerPosition().x, 0);
}

TEST_F(ScrollViewTest, ARowThatFitsHasNoArrowsAndDoesNotScroll) {
  // Four items with four showing leave nothing to page through.
  arrows->SetTotalNum(4);
  arrows->ScrollTo(false);
  ui.RunFor(0.4);
  EXPECT_EQ(Arrows(), "");
  EXPECT_EQ(row->getInnerPosition().x, 0);
}

TEST_F(ScrollViewTest, TheWidgetsMayOutliveIt) {
  arrows.reset();
  Click(right);
  EXPECT_EQ(row->getInnerPosition().x, 0);
  // Scrolls the row once more after the paging object is gone; nothing may reach back to it.
  row->jumpToRight();
}

}  // namespace
}  // namespace ostrel
