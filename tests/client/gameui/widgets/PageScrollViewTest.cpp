/*
 * Checks a pager that keeps one page centred at full size and shows its neighbours smaller. The
 * fixture builds five pages, records each reported index, and offers a drag that waits for the
 * movement to end. Tests turn pages by jumps, drags or taps beside the centre, then check
 * position, scale and selection, along with the order of the reports.
 */
#include "client/gameui/widgets/PageScrollView.h"

#include <gmock/gmock.h>

#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

constexpr Vec2 MIDDLE{500, 320};

class PageScrollViewTest : public testing::Test {
 protected:
  // Five pages of 200 by 250, at half size when not selected.
  void Create(ScrollDir direction = ScrollDir::Horizontal, double height = 300) {
    HandleRenderUnit->AddUi(
        pager->CreateView({.x = MIDDLE.x,
                           .y = MIDDLE.y,
                           .w = 600,
                           .h = height,
                           .direction = direction,
                           .item_scale = 0.5,
                           .ui_config = test::InlineLayout(R"({"t": "ph", "w": 200, "h": 250})")}));
    pager->SetSelectCallBack([this](BaseRender*, int index) { selected.push_back(index); });
    pager->SetDataList({1, 2, 3, 4, 5});
  }
  void Drag(Vec2 by) {
    // The run of 0.3 seconds lets the pager come to rest; positions checked earlier could be in
    // mid-movement.
    test::Drag(MIDDLE, MIDDLE + by);
    ui.RunFor(0.3);
  }
  Node& Page(int index) const { return *pager->GetItemAt(index)->GetView(); }
  void ExpectCentred(int index) const {
    EXPECT_EQ(test::ScreenCenterOf(Page(index)), MIDDLE);
    for (int i = 1; i <= pager->GetCount(); ++i) {
      EXPECT_EQ(Page(i).getScale(), i == index ? 1 : 0.5) << i;
      EXPECT_EQ(pager->GetItemAt(i)->IsSelect(), i == index) << i;
    }
  }

  test::TestUi ui;
  std::unique_ptr<PageScrollOf<RenderOf<int>>> pager = std::make_unique<PageScrollOf<RenderOf<int>>>();
  std::vector<int> selected;
};

TEST_F(PageScrollViewTest, PagesTouchEachOtherAroundTheSelectedOne) {
  Create();
  pager->JumpToPage(3);
  // There is no page 6, so page 3 stays centred and nothing is reported.
  pager->JumpToPage(6);
  ExpectCentred(3);
  EXPECT_EQ(pager->GetPagePos(3), Vec2(-100, 0));
  std::vector<double> left_edges;
  for (int i = 1; i <= 5; ++i) left_edges.push_back(Page(i).getBoundingBox().x);
  // Small pages are 100 wide and the selected one 200, so page 3 covers 300 to 500 and page 4
  // starts where it ends.
  EXPECT_THAT(left_edges, ElementsAre(100, 200, 300, 500, 600));
  EXPECT_THAT(selected, ElementsAre(1, 3));
}

TEST_F(PageScrollViewTest, ADragScalesTwoPagesAndTurnsBeyondAQuarter) {
  Create();
  test::Press(MIDDLE);
  test::MoveFinger(MIDDLE + Vec2{90, 0});
  ExpectCentred(1);  // There is no page on that side.
  test::MoveFinger(MIDDLE + Vec2{-150, 0});
  // Halfway through the turn both pages have the middle scale, (1 + 0.5) / 2 = 0.75.
  EXPECT_EQ(Page(1).getScale(), 0.75);
  EXPECT_EQ(Page(2).getScale(), 0.75);
  test::Release(MIDDLE + Vec2{-60, 0});
  ui.RunFor(0.3);
  ExpectCentred(2);

  // 40 points fall short of a quarter of the 200-point page, so it snaps back; the drags of 60 go
  // beyond it and turn.
  Drag({-40, 0});
  ExpectCentred(2);
  Drag({60, 0});
  // The second 2 comes from the drag that snapped back: returning to the same page is reported
  // too.
  EXPECT_THAT(selected, ElementsAre(1, 2, 2, 1));
}

TEST_F(PageScrollViewTest, ADragThatTurnsRoundPastTheEndSnapsBack) {
  Create();
  test::Press(MIDDLE);
  test::MoveFinger(MIDDLE + Vec2{-80, 0});
  // The finger first heads for page 2 but is let go on the side where no page exists, so page 1
  // has to return to the centre.
  test::Release(MIDDLE + Vec2{80, 0});
  ui.RunFor(0.3);
  ExpectCentred(1);
}

TEST_F(PageScrollViewTest, AVerticalLineRunsDownwardsAndKeepsItsPageOverRefreshes) {
  Create(ScrollDir::Vertical, 500);
  // Moving the finger up brings in the page below; 70 points exceed a quarter of the page's 250,
  // which is 62.5.
  Drag({0, 70});
  ExpectCentred(2);
  EXPECT_EQ(Page(1).getBoundingBox().y, Page(2).getBoundingBox().maxY());
  // Page 2 still exists among three records, so it stays centred without a new report. With one
  // record the pager falls back to page 1 and reports it, and with none a drag does nothing.
  pager->SetDataList({1, 2, 3});
  ExpectCentred(2);
  pager->SetDataList({1});
  ExpectCentred(1);
  pager->SetDataList({});
  Drag({0, 70});
  EXPECT_THAT(selected, ElementsAre(1, 2, 1));
}

TEST_F(PageScrollViewTest, BandsTurnThePage) {
  Create();
  pager->SetClickPageChange(true);
  // The first tap, left of page 1, has no page to turn to and reports nothing; the others lead to
  // 2, 3 and back to 2.
  for (const int side : {-1, 1, 1, -1}) {
    test::Tap(MIDDLE + Vec2{200 * side, 0});
    ui.RunFor(0.3);
  }
  EXPECT_THAT(selected, ElementsAre(1, 2, 3, 2));
}

TEST_F(PageScrollViewTest, TheCallbackMayDestroyThePager) {
  Create();
  pager->SetSelectCallBack([this](BaseRender*, int) { pager.reset(); });
  Drag({-60, 0});
  // The pager was destroyed by the first drag's callback; this one passes over what is left on
  // screen and must do nothing.
  Drag({-60, 0});
  EXPECT_EQ(pager, nullptr);
}

}  // namespace
}  // namespace ostrel
