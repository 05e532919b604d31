/*
 * Drags an icon from one window to a slot in another and checks who is told, in which order, and
 * where the icon ends up. During a drag the icon or its proxy floats in a layer above the windows.
 * On a hit the dragging side hears first, then the side that was hit, then the end of the touch.
 * The callbacks write what they hear into one list, which the tests compare. Drags, misses and
 * interruptions should all leave the icon at home and the floating layer empty.
 */
#include "client/gameui/widgets/UiDrag.h"

#include <gmock/gmock.h>

#include "engine/GameScene.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 HOME{150, 150};
constexpr Vec2 SLOT{650, 150};
constexpr Vec2 NOWHERE{400, 400};

// A skill icon in one window and a slot in another, both 60 points square.
class UiDragTest : public testing::Test {
 protected:
  UiDragTest() {
    drag->SetUi(icon, &skill, "skills");
    target->SetUi(slot, &old_skill, "bar");
    drag->BindDragComplete([this](const UiDrag::Outcome& end) {
      calls.push_back(end.target    ? fmt::format("onto {} in {}", *end.source.As<int>(), end.area_name)
                      : end.is_weak ? "weak miss"
                                    : "miss");
      // Overwrites the payload on purpose. If callbacks got the original and not a copy, the other
      // side would read 0 and the sources checked after the drop would be spoilt.
      if (end.target) *end.source.As<int>() = 0;
    });
    target->BindOnHit([this](const UiDrag::Drop& drop) {
      calls.push_back(fmt::format("{} from {} at {},{}", *drop.source.As<int>(), drop.area_name, drop.point.x,
                                  drop.point.y));
      *drop.source.As<int>() = 0;
    });
  }

  // The widget sits in the middle of a window of 100 by 100, so its centre on the screen is the
  // given point.
  static WidgetPtr InWindow(Vec2 center) {
    const auto window = XUI::CreateScrollView(center.x, center.y, 100, 100);
    const auto widget = XUI::CreateLayout(50, 50, 60, 60);
    window->addChild(widget);
    HandleRenderUnit->AddUi(window);
    return widget;
  }
  static const std::vector<NodePtr>& Floating() {
    return HandleRenderUnit->GetCoreScene()->getRenderGroup(GRQ_UI_UP).getChildren();
  }
  void ExpectAtHome() const {
    EXPECT_EQ(test::ScreenCenterOf(*icon), HOME);
    EXPECT_THAT(Floating(), IsEmpty());
  }

  test::TestUi ui;
  const int skill = 7;
  const int old_skill = 3;
  WidgetPtr icon = InWindow(HOME);
  WidgetPtr slot = InWindow(SLOT);
  std::unique_ptr<UiDrag> drag = std::make_unique<UiDrag>();
  std::unique_ptr<UiDrag> target = std::make_unique<UiDrag>();
  std::vector<std::string> calls;
};

TEST_F(UiDragTest, ADropInAnotherWindowTellsBothSidesWithCopies) {
  drag->BindTouchEnd([this] { calls.push_back("end"); });
  test::Press(HOME);
  test::MoveFinger(NOWHERE);
  EXPECT_THAT(Floating(), ElementsAre(icon));
  EXPECT_EQ(test::ScreenCenterOf(*icon), NOWHERE);
  test::Release(SLOT + Vec2{10, -5});

  // The dragging side hears the payload of the slot, and the slot that of the icon. The point is
  // in the slot's window: its centre 50,50 moved by 10,-5 is 60,45.
  EXPECT_THAT(calls, ElementsAre("onto 3 in bar", "7 from skills at 60,45", "end"));
  EXPECT_EQ(*drag->GetSource().As<int>(), skill);
  EXPECT_EQ(*target->GetSource().As<int>(), old_skill);
  ExpectAtHome();
}

TEST_F(UiDragTest, AMissFliesBackAndIgnoresTouchesMeanwhile) {
  test::Drag(HOME, HOME + Vec2{30, 0});
  ui.Step(0.1);
  // Half of the 30 points are covered after 0.1 s, so the flight takes 0.2 s. The icon still
  // floats, which makes its position a screen position.
  EXPECT_NEAR(icon->getPositionX(), HOME.x + 15, 1e-6);
  test::Drag(HOME, SLOT);
  // A miss is reported after the flight, not at the release.
  EXPECT_THAT(calls, IsEmpty());
  ui.RunFor(0.15);
  ExpectAtHome();

  // A drag of 30 points counts as a weak miss, one of 40 as a full miss.
  test::Drag(HOME, HOME + Vec2{40, 0});
  ui.RunFor(0.25);
  EXPECT_THAT(calls, ElementsAre("weak miss", "miss"));
}

TEST_F(UiDragTest, AProxyFloatsInsteadAndMayEndWithoutFlyingBack) {
  const NodePtr proxy = Node::create();
  drag->SetUi(icon, &skill, "skills", false);
  drag->BindTouchBegan([&] { return proxy; });
  test::Press(HOME);
  test::MoveFinger(NOWHERE);
  EXPECT_THAT(Floating(), ElementsAre(proxy));
  EXPECT_EQ(proxy->getPosition(), NOWHERE);
  test::Release(NOWHERE);
  // Without a flight back, the miss is reported at the release, before another frame runs.
  EXPECT_THAT(calls, ElementsAre("miss"));
  ExpectAtHome();
}

TEST_F(UiDragTest, TheFirstUnlockedWidgetUnderThePointIsHit) {
  UiDrag later;
  // This drag area covers the same place as the slot but was set up after it, so it is hit where
  // the slot is not.
  later.SetUi(InWindow(SLOT), nullptr, "empty");
  const auto hit_at = [this](Vec2 offset) {
    return UiDragMgr::Instance->GetHitUiDrag(*drag, SLOT + offset).drag;
  };
  slot->setVisible(false);
  // Being hidden does not keep the slot from being hit. Its area reaches 30 points from the
  // centre, and the right edge itself is already outside.
  EXPECT_EQ(hit_at({29, 29}), target.get());
  EXPECT_EQ(hit_at({30, 0}), nullptr);
  slot->setScale(0.5);
  // The halved area keeps its lower left corner and so spans offsets from -30 to 0: -29,-1 is
  // inside, while 1,1 falls to the later one.
  EXPECT_EQ(hit_at({-29, -1}), target.get());
  EXPECT_EQ(hit_at({1, 1}), &later);
  target->SetIsLock(true);
  EXPECT_EQ(hit_at({-29, -1}), &later);
}

TEST_F(UiDragTest, AnInterruptedDragLeavesNothingFloating) {
  // Destroying the drag has to come last, because each round starts by using it.
  const std::function<void()> interruptions[] = {
      [&] { drag->SetIsLock(true); }, [&] { drag->SetUi(icon, nullptr, "skills"); }, [&] { drag.reset(); }};
  for (const auto& interrupt : interruptions) {
    drag->SetIsLock(false);
    drag->SetUi(icon, &skill, "skills");
    test::Press(HOME);
    test::MoveFinger(NOWHERE);
    EXPECT_THAT(Floating(), ElementsAre(icon));
    interrupt();
    test::Release(SLOT);
    // A fresh drag must not start either: the drag is locked, has no payload or no longer exists.
    test::Drag(HOME, SLOT);
    ExpectAtHome();
  }
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(UiDragTest, CallbacksMayDestroyEitherSide) {
  drag->BindDragComplete([this](const UiDrag::Outcome&) { drag.reset(); });
  drag->BindTouchEnd([this] { calls.push_back("end"); });
  test::Drag(HOME, SLOT);
  // The slot is still told although the dragging side has destroyed itself, but the end of the
  // touch is not reported any more.
  EXPECT_THAT(calls, ElementsAre("7 from skills at 50,50"));

  UiDrag other;
  other.SetUi(icon, &skill, "skills");
  other.BindDragComplete([this](const UiDrag::Outcome&) { target.reset(); });
  test::Drag(HOME, SLOT);
  // The slot was destroyed before its turn, so the count stays at the one call from the first
  // drag.
  EXPECT_EQ(calls.size(), 1);
}

TEST_F(UiDragTest, AManagerThatGoesFirstPutsItsDragsOutOfAction) {
  auto second = std::make_unique<UiDragMgr>();
  UiDrag orphan;
  orphan.SetUi(icon, &skill, "skills");
  test::Press(HOME);
  // The manager goes in the middle of the drag. Its drag must let go of the icon and put it back,
  // and the later release finds nothing to do.
  second.reset();
  test::Release(NOWHERE);
  EXPECT_EQ(orphan.GetUi(), nullptr);
  ExpectAtHome();
}

}  // namespace
}  // namespace ostrel
