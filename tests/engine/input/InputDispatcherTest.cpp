#include "engine/input/InputDispatcher.h"

#include <gmock/gmock.h>

#include "engine/input/InputLayer.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "support/Stage.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace test;
using ::testing::ElementsAre;
using enum XuiTouchEventType;

class InputDispatcherTest : public Stage {
 protected:
  InputDispatcherTest() {
    pad->addClickEventListener([this] { ++clicks; });
    pad->addTouchEventListener([this](Widget&, XuiTouchEventType type, const Touch& touch) {
      phases.push_back(type);
      last_touch = touch;
    });
  }

  static WidgetPtr Touchable(double side) {
    WidgetPtr widget = XLayout::create(side, side);
    widget->setTouchEnabled(true);
    return widget;
  }

  InputDispatcher& input = director.getInput();
  WidgetPtr pad = Show(Touchable(100));
  std::vector<XuiTouchEventType> phases;
  Touch last_touch;
  int clicks = 0;
};

TEST_F(InputDispatcherTest, TheFrontmostTouchableWidgetTakesTheTouch) {
  const WidgetPtr child = Touchable(200);
  pad->addChild(child, -1);
  EXPECT_EQ(input.WidgetAt({50, 50}), child);
  EXPECT_EQ(input.WidgetAt({150, 150}), child);
  pad->setClippingEnabled(true);
  EXPECT_EQ(input.WidgetAt({150, 150}), nullptr);
  child->setEnabled(false);
  EXPECT_EQ(input.WidgetAt({50, 50}), pad);

  const WidgetPtr cover = Show(Touchable(100));
  EXPECT_EQ(input.WidgetAt({50, 50}), cover);
  cover->setVisible(false);
  EXPECT_EQ(input.WidgetAt({50, 50}), pad);
}

// What the roads wait for before they tap: a node shown and not covered, or a label on the widget that takes
// the tap.
TEST_F(InputDispatcherTest, ANodeIsReachableWhileATapAtItsCentreGetsToIt) {
  const NodePtr label = Node::create();
  label->setContentSize({20, 20});
  pad->addChild(label);
  EXPECT_TRUE(IsReachable(*pad));
  EXPECT_TRUE(IsReachable(*label));

  const WidgetPtr cover = Show(Touchable(100));
  EXPECT_FALSE(IsReachable(*pad));
  EXPECT_FALSE(IsReachable(*label));
  cover->setVisible(false);
  EXPECT_TRUE(IsReachable(*label));
  label->setVisible(false);  // The pad is still there, but not the label.
  EXPECT_FALSE(IsReachable(*label));
}

// A full-screen layer that gives way hears a touch that comes down beside its body, and the touch, and the
// click, go to the pad under it; a touch on its body stays with the body. Without the listener the layer
// takes the touches beside its body again.
TEST_F(InputDispatcherTest, ALayerThatGivesWayHearsTheTouchAndPassesItToWhatLiesUnder) {
  const WidgetPtr layer = Show(Touchable(1000));
  const WidgetPtr body = Touchable(20);
  body->setPosition({200, 200});
  layer->addChild(body);
  int layer_clicks = 0;
  layer->addClickEventListener([&layer_clicks] { ++layer_clicks; });
  int gave_way = 0;
  layer->addGiveWayListener([&] {
    ++gave_way;
    layer->setVisible(false);  // What it does may change what lies under the point: the pad does not.
  });
  EXPECT_EQ(input.WidgetAt({50, 50}), pad) << "the layer passed over, and not told, by a look";
  EXPECT_EQ(gave_way, 0);
  EXPECT_TRUE(IsReachable(*pad));

  Tap(Vec2{210, 210});
  EXPECT_EQ(gave_way, 0) << "a touch on the body";
  Tap(Vec2{50, 50});
  EXPECT_EQ(gave_way, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(phases, ElementsAre(Began, Ended));

  layer->setVisible(true);
  layer->addGiveWayListener({});
  Tap(Vec2{50, 50});
  EXPECT_EQ(layer_clicks, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputDispatcherTest, ATouchThatEndsOnTheWidgetIsAClick) {
  Press({10, 10});
  MoveFinger({500, 10});
  Release({30, 10});
  EXPECT_THAT(phases, ElementsAre(Began, Moved, Moved, Ended));
  EXPECT_EQ(last_touch.getStartLocation(), Vec2(10, 10));
  EXPECT_EQ(last_touch.getPreviousLocation(), Vec2(500, 10));
  EXPECT_EQ(clicks, 1);
}

// A layer that comes over the widget between the press and the release, in the same frame or a later one,
// takes nothing of the touch: it ends as a click on the widget it began on.
TEST_F(InputDispatcherTest, ALayerThatComesDuringATouchDoesNotTakeIt) {
  for (const bool next_frame : {false, true}) {
    SCOPED_TRACE(next_frame ? "next frame" : "same frame");
    Press({10, 10});
    const WidgetPtr cover = Show(Touchable(1000));
    int cover_clicks = 0;
    cover->addClickEventListener([&] { ++cover_clicks; });
    if (next_frame) RunFor(1.0 / 60);
    Release({10, 10});
    EXPECT_EQ(phases.back(), Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cover_clicks, 0);
    cover->removeFromParent();
    clicks = 0;
  }
}

// The widget slides from under a finger that rests, in the same frame or over a few: the player did not let
// go of it, and the touch ends as its click.
TEST_F(InputDispatcherTest, AWidgetThatSlidesFromUnderARestingFingerIsClicked) {
  for (const bool next_frame : {false, true}) {
    SCOPED_TRACE(next_frame ? "next frame" : "same frame");
    Press({10, 10});
    pad->setPosition({300, 0});
    if (next_frame) RunFor(1.0 / 60);
    Release({10, 10});
    EXPECT_EQ(phases.back(), Ended);
    EXPECT_EQ(clicks, 1);
    pad->setPosition({0, 0});
    clicks = 0;
  }
}

TEST_F(InputDispatcherTest, ATouchLiftedElsewhereOrOnAWidgetThatHasGoneIsCancelled) {
  Drag({10, 10}, {500, 10});
  EXPECT_EQ(phases.back(), Canceled);
  Press({10, 10});
  pad->removeFromParent();
  Release({10, 10});
  EXPECT_EQ(phases.back(), Canceled);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputDispatcherTest, TheViewAroundAWidgetRemovedDuringItsTouchHearsTheTouchEnd) {
  const auto list = Show(XListView::create(ScrollDir::Vertical));
  list->setContentWH(100, 100);
  std::vector<XuiListEventType> list_events;
  list->addListEventListener([&](XListView&, XuiListEventType type, int) {
    if (type != XuiListEventType::Refresh) list_events.push_back(type);
  });
  for (const bool lets_go : {false, true}) {
    WidgetPtr item = Touchable(40);
    list->pushBackItem(item);
    list->refreshView();
    item->addTouchEventListener([&, lets_go](Widget&, XuiTouchEventType type, const Touch&) {
      if (type != Began) return;
      list->removeAllItems();
      if (lets_go) item.reset();
    });
    Press(ScreenCenterOf(*item));
    Release({50, 95});
  }
  using enum XuiListEventType;
  EXPECT_THAT(list_events, ElementsAre(Began, Canceled, Began, Canceled));
}

TEST_F(InputDispatcherTest, TypingReachesNoEditBoxThatHasLeftTheScreen) {
  struct Box : TextInput {
    void onText(std::string_view text) override { typed += text; }
    void onKey(int) override { typed += '#'; }
    void onFocusLost() override { typed += '!'; }
    std::string typed;
  } box;
  input.SetFocus(pad, box);
  input.Text("a");
  pad->removeFromParent();
  input.Text("b");
  input.KeyPressed(KeyCode::ENTER);
  EXPECT_EQ(box.typed, "a!");
  EXPECT_EQ(input.GetFocus(), nullptr);
}

TEST_F(InputDispatcherTest, AListenerMayReplaceItselfAndDestroyItsWidget) {
  pad->addClickEventListener([this, word = std::string(40, 'x')] {
    pad->addClickEventListener(nullptr);
    std::exchange(pad, nullptr)->removeFromParent();
    clicks = static_cast<int>(word.size());
  });
  Tap({10, 10});
  EXPECT_EQ(clicks, 40);
}

TEST_F(InputDispatcherTest, ARestingTouchIsLongOnceAndThenNoClick) {
  int long_touches = 0;
  pad->addLongTouchEventListener([&] { ++long_touches; });
  Press({10, 10});
  RunFor(2);
  Release({10, 10});
  EXPECT_EQ(clicks, 0);

  Press({10, 10});
  MoveFinger({60, 10});
  RunFor(2);
  EXPECT_EQ(long_touches, 1);
}

TEST_F(InputDispatcherTest, OnlyTheInputLayerTakesASecondFinger) {
  std::vector<int> fingers;
  const auto layer = Show(InputLayer::create());
  layer->setLocalZOrder(-1);
  layer->addTouchEventListener(
      [&](Widget&, XuiTouchEventType, const Touch& touch) { fingers.push_back(touch.id); });
  input.TouchBegan(1, {10, 10});
  input.TouchBegan(2, {20, 20});
  input.TouchBegan(3, {300, 300});
  input.TouchBegan(4, {400, 300});
  EXPECT_THAT(phases, ElementsAre(Began));
  EXPECT_THAT(fingers, ElementsAre(3, 4));
}

}  // namespace
}  // namespace ostrel
