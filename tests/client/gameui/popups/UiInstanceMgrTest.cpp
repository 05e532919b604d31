/*
 * Covers the manager of shared popups: its singleton rule, the named countdown views, the effect
 * animation and the pulses drawn around a node. Countdowns are judged by the picture files on the
 * screen, since their digits are images. The manager sits in an optional, so a test can destroy it
 * early and see that its nodes and timers go with it.
 */
#include "client/gameui/popups/UiInstanceMgr.h"

#include <gmock/gmock.h>

#include "engine/AnimateSprite.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The pictures on the screen, by their paths below res/xui/ and without the ending.
std::string Pictures() {
  std::string names;
  // Rich texts are refreshed first so that the digit pictures inside them exist when the images
  // are collected.
  for (const auto& rich : FindAll<XRichText>()) rich->refreshView();
  for (const auto& image : FindAll<XImage>()) {
    // A path such as "res/xui/scene/zdl_y_3.png" becomes "scene/zdl_y_3". A path shorter than the
    // prefix would make substr throw.
    const std::string path = image->getTexturePath().substr(std::string_view("res/xui/").size());
    names += (names.empty() ? "" : " ") + path.substr(0, path.rfind('.'));
  }
  return names;
}

class UiInstanceMgrTest : public testing::Test {
 protected:
  TestUi ui;
  std::optional<UiInstanceMgr> popups{std::in_place};
};

TEST_F(UiInstanceMgrTest, ASecondManagerLeavesTheFirstAndItsQuickBuyInPlace) {
  // The pointer is kept to show that the second manager, in dying, neither removes nor replaces
  // the popup registered by the first.
  const XuiBaseView* quick_buy = ViewManager::Instance->GetView(ViewName::QuickBuy);
  ASSERT_NE(quick_buy, nullptr);
  { UiInstanceMgr second; }
  EXPECT_TRUE(ui.log.Contains("[UiInstanceMgr] Attempt to create singleton twice!"));
  EXPECT_EQ(UiInstanceMgr::Instance, &*popups);
  EXPECT_EQ(ViewManager::Instance->GetView(ViewName::QuickBuy), quick_buy);
}

TEST_F(UiInstanceMgrTest, ACountdownShowsEachSecondOnceAndRemovesItself) {
  const NodePtr view = popups->CreateOneCountdownView("revive", 3);
  std::vector<std::string> shown{Pictures()};
  for (int frame = 0; frame < 200; ++frame) {
    // Asking for a name that is still counting returns the running view and ignores the 9 seconds,
    // so the digits still end at 1.
    if (frame == 90) EXPECT_EQ(popups->CreateOneCountdownView("revive", 9), view);
    ui.Step();
    // Only changes are recorded, so a digit that flickered or came back would add an entry.
    if (Pictures() != shown.back()) shown.push_back(Pictures());
  }
  EXPECT_THAT(shown, ElementsAre("scene/zdl_y_3", "scene/zdl_y_2", "scene/zdl_y_1", ""));
  // The test still holds the view, so it can see that the view was taken off the screen.
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(popups->GetCountdownView("revive"), nullptr);
}

TEST_F(UiInstanceMgrTest, TheCallersTickMayChangeTheDigitsOrRemoveTheView) {
  // The tick replaces the digit pictures after one second and removes its own view after two, so
  // the manager must not rely on the view once the tick returns.
  const auto tick = [this](double elapsed, double) {
    if (elapsed >= 1)
      popups->GetCountdownView("fight")->num_t = {popups->GetCountdownView("fight")->num_t.num_node, "daxie_",
                                                  "common"};
    if (elapsed >= 2) popups->DelOneCountDownView("fight");
  };
  popups->CreateOneCountdownView("fight", 10, {}, {}, {XImage::create("res/xui/common/bg_101.png")}, tick);
  EXPECT_EQ(Pictures(), "common/bg_101 scene/zdl_y_1 scene/zdl_y_0");
  ui.RunFor(1.5);
  // One of the ten seconds is gone, so a single 9 is drawn, with the new prefix and folder.
  EXPECT_EQ(Pictures(), "common/bg_101 common/daxie_9");
  ui.RunFor(1);
  EXPECT_EQ(Pictures(), "");
  EXPECT_FALSE(CountDownManager::Instance->HasCountDown("fight"));
}

TEST_F(UiInstanceMgrTest, AViewWithoutSecondsStaysAndTheManagerTakesEverythingWithIt) {
  popups->CreateOneCountdownView("still", 0);
  ui.RunFor(2);
  EXPECT_EQ(Pictures(), "common/0");

  popups->CreateOneCountdownView("running", 5);
  popups->ShowEffectAnim(3006, 1);
  popups->ShowEffectAnim(3006, 2);
  // Playing the effect a second time leaves one sprite, not two.
  EXPECT_EQ(FindAll<AnimateSprite>().size(), 1u);
  popups.reset();
  EXPECT_THAT(HandleRenderUnit->GetUiRoot()->getChildren(), IsEmpty());
  EXPECT_FALSE(CountDownManager::Instance->HasCountDown("running"));
}

TEST_F(UiInstanceMgrTest, ANodeCarriesOnePulseOfEachShape) {
  const auto node = XUI::CreateLayout(300, 300, 47, 20);
  HandleRenderUnit->AddUi(node);
  // A null node, or a node with no pulse to remove, is accepted.
  UiInstanceMgr::AddCircleEffect(nullptr);
  UiInstanceMgr::DelCircleEffect(node.get());
  for (int time = 0; time < 2; ++time) {
    UiInstanceMgr::AddCircleEffect(node.get());
    UiInstanceMgr::AddRectEffect(
        node.get(), {.init_size_scale = 2, .offset_x = 4, .offset_w = -7, .color = COLOR3B::GREEN});
  }
  // Both pulses were added twice, yet the node has one ring and one frame.
  ASSERT_EQ(node->getChildrenCount(), 2);
  const NodePtr ring = node->getChildren()[0];
  const NodePtr frame = node->getChildren()[1];
  EXPECT_DOUBLE_EQ(ring->getBoundingBox().width, 48);
  // The width is 47 - 7 = 40. The centre is the node's middle moved right by 4, so 47 / 2 + 4 =
  // 27.5.
  EXPECT_EQ(frame->getContentSize(), Size(40, 20));
  EXPECT_EQ(frame->getPosition(), Vec2(27.5, 10));
  EXPECT_EQ(frame->getColor(), COLOR3B::GREEN);

  ui.RunFor(1.5 * PULSE_SECONDS);  // Half way through the second pulse.
  EXPECT_NEAR(ring->getBoundingBox().width, 72, 5);
  // The scale starts at 2 and has grown by a half, while the opacity has dropped to about half of
  // 255. The first pulse is over by now, so this also shows that pulses repeat.
  EXPECT_NEAR(frame->getScale(), 2.5, 0.1);
  EXPECT_NEAR(frame->getOpacity(), 128, 25);

  UiInstanceMgr::DelCircleEffect(node.get());
  EXPECT_THAT(node->getChildren(), ElementsAre(frame));
  UiInstanceMgr::DelRectEffect(node.get());
  EXPECT_THAT(node->getChildren(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
