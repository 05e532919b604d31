/*
 * Drags, flicks and wheel turns are sent to scroll views, lists and page views of 100 x 100, and
 * the resulting positions and events are checked. The fixture builds the views and gathers list
 * and page events in shared vectors. Heights grow upwards, so a vertical view resting at its top
 * has an inner y of view height less content height, which is negative, and scrolling down raises
 * it towards 0. Glides and page turns need time, so a test runs the stage on before it checks
 * where they came to rest.
 */
#include <gmock/gmock.h>

#include "engine/input/InputDispatcher.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XPageView.h"
#include "support/Stage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::Pair;

class ScrollingTest : public Stage {
 protected:
  template <class View>
  std::shared_ptr<View> Make(ScrollDir direction) {
    auto view = Show(View::create(direction));
    view->setContentWH(100, 100);
    return view;
  }

  // Five items of 40 x 40.
  std::shared_ptr<XListView> MakeList(ScrollDir direction = ScrollDir::Vertical) {
    auto list = Make<XListView>(direction);
    for (int item = 0; item < 5; ++item) list->pushBackItem(XLayout::create(40, 40));
    list->refreshView();
    // Attached after the first refresh, so that `events` holds what the test itself sets off.
    list->addListEventListener(
        [this](XListView&, XuiListEventType type, int index) { events.emplace_back(type, index); });
    return list;
  }

  std::shared_ptr<XPageView> MakePages(ScrollDir direction = ScrollDir::Horizontal) {
    auto pages = Make<XPageView>(direction);
    for (int page = 0; page < 3; ++page) pages->pushBackPage(XLayout::create(100, 100));
    pages->addPageEventListener([this](XPageView&, int index) { turned_to.push_back(index); });
    return pages;
  }

  // Every list and page view a test makes writes into these same vectors.
  std::vector<std::pair<XuiListEventType, int>> events;
  std::vector<int> turned_to;
};

TEST_F(ScrollingTest, ContentIsNeverSmallerThanTheViewAndKeepsItsDistanceFromTheTop) {
  const auto view = Make<XScrollView>(ScrollDir::Vertical);
  view->setInnerContainerSize({10, 300});
  EXPECT_EQ(view->getInnerContainerSize(), Size(100, 300));
  // 100 - 300 = -200 is the top of the content.
  EXPECT_EQ(view->getInnerPosition(), Vec2(0, -200));
  director.getInput().Wheel({50, 50}, -1);
  view->setInnerContainerSize({10, 400});
  // The wheel moved the content by 60, to -140. At a height of 400 the top lies at -300, and
  // keeping the 60 gives -240.
  EXPECT_EQ(view->getInnerPosition(), Vec2(0, -240));

  const NodePtr child = Node::create();
  view->addChild(child);
  // Children go into the inner container, not the view itself, and so move with the content.
  EXPECT_EQ(child->getParent(), view->getInnerContainer().get());
}

TEST_F(ScrollingTest, ADragStopsAtTheEdgeOrWithBounceSpringsBack) {
  const auto view = Make<XScrollView>(ScrollDir::Horizontal);
  view->setInnerContainerSize({300, 0});
  // The content already rests at its left edge, so a drag to the right has nowhere to go, and the
  // upward part is ignored in a horizontal view.
  Drag({10, 50}, {90, 90});
  EXPECT_EQ(view->getInnerPosition(), Vec2(0, 0));

  view->setBounceEnabled(true);
  Drag({10, 50}, {90, 50});
  EXPECT_GT(view->getInnerPosition().x, 0);
  RunFor(1);
  EXPECT_EQ(view->getInnerPosition(), Vec2(0, 0));
}

TEST_F(ScrollingTest, AFlickGlidesOnAndReportsWhereItStops) {
  const auto view = Make<XScrollView>(ScrollDir::Horizontal);
  view->setInnerContainerSize({300, 0});
  std::optional<Vec2> stopped_at;
  view->addScrollEventListener([&](XScrollView&, XuiScrollEventType type, Vec2 position) {
    if (type == XuiScrollEventType::Stopped) stopped_at = position;
  });
  Press({90, 50});
  MoveFinger({40, 50});
  director.Tick(0.01);
  Release({40, 50});
  RunFor(1);
  // The finger moved the content by just 50; the glide carries it on to the far edge, 100 - 300 =
  // -200.
  EXPECT_EQ(stopped_at, Vec2(-200, 0));
}

TEST_F(ScrollingTest, AListLinesItemsUpByMarginIntervalAndGravityAtTheNextTick) {
  const auto list = MakeList();
  list->setMargin(5);
  list->setItemsInterval(2);
  list->setGravity(ListViewGravity::Right);
  list->removeItemByIndex(4);
  // There is no item 9; the call changes nothing.
  list->removeItemByIndex(9);
  RunFor(0.1);
  // Five changes before the tick are answered by one refresh, whose index is -1 as it concerns no
  // single item.
  EXPECT_THAT(events, ElementsAre(Pair(XuiListEventType::Refresh, -1)));
  // Four items of 40, three intervals of 2 and a margin of 5 at both ends: 160 + 6 + 10.
  EXPECT_EQ(list->getInnerContainerSize().height, 176);
  // Its top is 5 below the view's top, so its centre is at 100 - 5 - 20 = 75; the next one is 42
  // lower. The margin does not count sideways: 100 - 20 = 80.
  EXPECT_EQ(ScreenCenterOf(*list->getItem(0)), Vec2(80, 75));
  EXPECT_EQ(ScreenCenterOf(*list->getItem(1)), Vec2(80, 33));

  EXPECT_EQ(ScreenCenterOf(*MakeList(ScrollDir::Horizontal)->getItem(1)), Vec2(60, 50));
}

TEST_F(ScrollingTest, ATapReachesBothItemAndListButADragNeither) {
  const auto list = MakeList();
  const auto item = std::static_pointer_cast<XLayout>(list->getItem(1));
  int clicks = 0;
  item->setTouchEnabled(true);
  item->addClickEventListener([&] { ++clicks; });

  Tap(item);
  Drag({50, 40}, {50, 80});
  using enum XuiListEventType;
  // The drag begins on item 1 like the tap, but ends in Canceled and gives no click; the item
  // follows the finger from 40 up to 80.
  EXPECT_THAT(events, ElementsAre(Pair(Began, 1), Pair(Ended, 1), Pair(Began, 1), Pair(Canceled, 1)));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ScreenCenterOf(*item), Vec2(50, 80));
}

TEST_F(ScrollingTest, PagesTurnByALongSwipeAScrollOrAJump) {
  const auto pages = MakePages();
  // The first swipe covers 15 of the page's 100 and falls back without an event; the second covers
  // 75 and turns the page.
  for (const double to : {80, 20}) {
    Drag({95, 50}, {to, 50});
    RunFor(1);
  }
  EXPECT_EQ(ScreenCenterOf(*pages->getPage(1)), Vec2(50, 50));
  pages->jumpToPage(0);
  pages->jumpToPage(3);
  pages->scrollToPage(2);
  RunFor(1);
  pages->removeLastPage();
  // The jump to page 3 is ignored, as the last index is 2. Removing the page in view falls back to
  // page 1 and reports it.
  EXPECT_THAT(turned_to, ElementsAre(1, 0, 2, 1));
  EXPECT_EQ(ScreenCenterOf(*pages->getPage(1)), Vec2(50, 50));
}

TEST_F(ScrollingTest, VerticalPagesRunDownwards) {
  const auto pages = MakePages(ScrollDir::Vertical);
  EXPECT_EQ(ScreenCenterOf(*pages->getPage(1)), Vec2(50, -50));
  Drag({50, 10}, {50, 90});
  RunFor(1);
  EXPECT_EQ(ScreenCenterOf(*pages->getPage(1)), Vec2(50, 50));
}

TEST_F(ScrollingTest, OfNestedViewsTheOneAlongTheFirstMoveKeepsTheDrag) {
  const auto pages = MakePages();
  const auto list = MakeList();
  pages->getPage(0)->addChild(list);
  Press({90, 20});
  MoveFinger({90, 50});
  // The finger ends 80 to the left, enough for a page turn, but the list took the drag at the
  // first, upward move: -100 + 30 = -70.
  Release({10, 50});
  EXPECT_EQ(list->getInnerPosition().y, -70);
  EXPECT_EQ(pages->getCurPageIndex(), 0);

  Drag({90, 50}, {10, 50});
  // The index changes on release, before the page has glided into place.
  EXPECT_EQ(pages->getCurPageIndex(), 1);
}

TEST_F(ScrollingTest, TheWheelPassesPagesThatCannotTurnToTheViewAround) {
  const auto list = Make<XListView>(ScrollDir::Vertical);
  auto pages = XPageView::create(ScrollDir::Horizontal);
  pages->setContentWH(100, 100);
  for (int page = 0; page < 2; ++page) pages->pushBackPage(XLayout::create(100, 100));
  list->pushBackItem(pages);
  list->pushBackItem(XLayout::create(100, 100));
  list->refreshView();
  const double top = list->getInnerPosition().y;

  InputDispatcher& input = director.getInput();
  for (const double notches : {-1.0, -1.0, 0.0}) {  // The last is a sideways turn of a touchpad.
    input.Wheel({50, 50}, notches);
    RunFor(1);
  }
  // The first notch turns to the last page; the second finds no further page and scrolls the list.
  EXPECT_EQ(pages->getCurPageIndex(), 1);
  EXPECT_GT(list->getInnerPosition().y, top);
}

}  // namespace
}  // namespace ostrel
