/*
 * Checks an icon of the main screen and the layered layout it is drawn in. A layout keeps separate
 * texture, text and effect layers and nests layer by layer in its parent's; the icon puts its red
 * dot in the texture layer. Several tests call a setter twice, because what a second call keeps or
 * resets is the rule under test.
 */
#include "client/game/mainui/MainUiIcon.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

class MainUiIconTest : public testing::Test {
 protected:
  // Runs once the members exist, so the parent is there for the icon to be created in.
  MainUiIconTest() { icon.Create(*parent); }

  test::TestUi ui;
  NodePtr holder = Node::create();
  std::shared_ptr<MainuiMultiLayout> parent = MainuiMultiLayout::CreateByParent(*holder);
  MainUiIcon icon{46, 46};
};

TEST_F(MainUiIconTest, TheRedDotExistsExactlyWhileTheCountIsAboveZero) {
  icon.SetRemindNum(3);
  AnimateSprite* dot = static_cast<AnimateSprite*>(icon.GetView()->TextureLayout().getChildren().back().get());
  icon.SetRemindNum(5);
  EXPECT_TRUE(icon.HasRedDot());
  EXPECT_EQ(icon.GetView()->TextureLayout().getChildrenCount(), 1);
  // The same pointer shows that a change from 3 to 5 keeps the dot instead of making a new one.
  EXPECT_EQ(icon.GetView()->TextureLayout().getChildren().back().get(), dot);
  icon.SetRemindNum(0);
  EXPECT_FALSE(icon.HasRedDot());
  icon.SetRemindNum(0);
  EXPECT_EQ(icon.GetRemindNum(), 0);
}

TEST_F(MainUiIconTest, TheBadgeShowsNumbersAboveTheThresholdAndTextsAlways) {
  struct Case {
    MainUiIcon::BadgeValue value;
    std::optional<int> threshold;
    bool visible;
    std::string text;
  };
  // A number shows only above the threshold, which is 1 unless given: 1 is hidden, 2 shows, and 1
  // shows with threshold 0. Numbers are capped at 99, so 150 reads "99". A text ignores the
  // threshold, and a hidden badge still gets its text.
  for (const Case& c : {Case{1, {}, false, "1"}, Case{2, {}, true, "2"}, Case{150, {}, true, "99"},
                        Case{1, 0, true, "1"}, Case{0, 0, false, "0"}, Case{std::string("满"), 5, true, "满"}}) {
    icon.SetRemindNumTxt(c.value, {}, c.threshold);
    EXPECT_EQ(icon.IsBadgeVisible(), c.visible) << c.text;
    EXPECT_EQ(icon.GetBadgeText()->getString(), c.text);
  }
  icon.SetRemindNumTxt(3, Vec2{5, 6});
  // Without a position, the badge stays where the last call put it.
  icon.SetRemindNumTxt(4);
  EXPECT_EQ(icon.GetBadgeText()->getPosition(), (Vec2{5, 6}));
}

TEST_F(MainUiIconTest, TheTimeTextIsGreenUnlessAColourIsGiven) {
  icon.SetTimeTxt("05:00", {}, COLOR3B::COLOR_FF3934);
  EXPECT_EQ(icon.GetTimeText()->getColor(), COLOR3B::COLOR_FF3934);
  // Leaving out the colour brings back green rather than keeping the red of the call before.
  icon.SetTimeTxt("开启");
  EXPECT_EQ(icon.GetTimeText()->getColor(), COLOR3B::COLOR_1CF21C);
}

TEST_F(MainUiIconTest, TheEffectKeepsTheZOrderOfItsFirstPlayUntilRemoved) {
  icon.PlayIconEffect(25, {}, {}, 500);
  // Changes the effect to 23 but not its order: 500 wins over the -1 passed here, which takes hold
  // only after a removal.
  icon.PlayIconEffect(23, {}, {}, -1, 1.05);
  EXPECT_EQ(icon.GetEffect()->getLocalZOrder(), 500);
  EXPECT_EQ(icon.GetEffectId(), 23);
  icon.RemoveIconEffect();
  EXPECT_EQ(icon.GetEffect(), nullptr);
  icon.PlayIconEffect(23, {}, {}, -1);
  EXPECT_EQ(icon.GetEffect()->getLocalZOrder(), -1);
}

TEST_F(MainUiIconTest, AnEmptyPathKeepsThePicture) {
  icon.SetIconPath("res/xui/mainui/tip_4.png");
  XImage* image = icon.GetIconImage();
  ASSERT_NE(image, nullptr);
  icon.SetIconPath("");
  EXPECT_EQ(icon.GetIconImage(), image);
}

TEST(MainuiMultiLayoutTest, SettersReachEveryLayerAndZeroOpacityHidesAVisibleGroup) {
  test::TestUi ui;
  NodePtr holder = Node::create();
  auto root = MainuiMultiLayout::CreateByParent(*holder);
  auto group = MainuiMultiLayout::CreateMultiLayout(10, 20, {0, 0}, {50, 40}, *root, 3);
  for (const auto layer : {MainuiMultiLayout::TEXTURE, MainuiMultiLayout::TEXT, MainuiMultiLayout::EFFECT}) {
    EXPECT_EQ(group->GetLayer(layer).getPosition(), (Vec2{10, 20}));
    // Each layer hangs under the parent's layer of the same kind, not under one common node.
    EXPECT_EQ(group->GetLayer(layer).getParent(), &root->GetLayer(layer));
  }
  group->SetOpacity(0);
  EXPECT_FALSE(group->TextLayout().isVisible());
  group->SetOpacity(200);
  EXPECT_TRUE(group->EffectLayout().isVisible());
  group->SetVisible(false);
  // Full opacity doesn't bring back a group that was hidden explicitly; visibility and opacity
  // must both allow it.
  group->SetOpacity(255);
  EXPECT_FALSE(group->TextureLayout().isVisible());

  group->SetVisible(true);
  group->MoveBy(0.2, {100, 0});
  group->MoveTo(0.2, {0, 0});  // Stops the first move.
  // Outlasts both 0.2-second moves, so a first move still running would have shifted the group
  // away from the second one's target.
  ui.RunFor(0.5);
  EXPECT_EQ(group->GetPosition(), (Vec2{0, 0}));
  EXPECT_EQ(group->TextLayout().getPosition(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace ostrel
