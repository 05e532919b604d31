/*
 * Checks an icon widget in a test scene: its count badge, countdown, opacity, touches and effects.
 * The fixture adds the icon's view to the scene, gives it a picture and steps one frame, so a test
 * starts from an icon already in place. The tests drive the icon through its setters, let frames
 * or taps pass, and read the outcome from the scene or from captured locals. The scene goes on
 * showing the view after the icon object is gone, so a countdown's last text can still be read.
 */
#include "client/gameui/widgets/BaseIcon.h"

#include <gmock/gmock.h>

#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BaseIconTest : public testing::Test {
 protected:
  BaseIconTest() {
    HandleRenderUnit->AddUi(icon->GetView());
    icon->SetPosition(300, 300);
    icon->SetIconPath("res/xui/common/cell_mask.png");  // 64 points square.
    ui.Step();
  }

  test::TestUi ui;
  std::unique_ptr<BaseIcon> icon = std::make_unique<BaseIcon>();
};

TEST_F(BaseIconTest, TheBadgeShowsPositiveCountsUpTo99) {
  const std::tuple<int, const char*, const char*> cases[] = {
      {9, "9", "remind_1"}, {10, "10", "remind_2"}, {120, "99", "remind_2"}};
  for (const auto& [count, text, picture] : cases) {
    icon->SetRemindNum(count);
    const auto badge = test::FindAll<XImage>().back();
    EXPECT_THAT(test::VisibleTexts(), ElementsAre(text));
    EXPECT_THAT(badge->getTexturePath(), testing::HasSubstr(picture));
    EXPECT_EQ(badge->getPosition(), Vec2(49, 49));
  }
  // The cap of 99 applies to the text; the stored count stays 120.
  EXPECT_EQ(icon->GetRemindNum(), 120);
  icon->SetRemindNum(0);
  EXPECT_THAT(test::VisibleTexts(), IsEmpty());
  EXPECT_EQ(test::FindAll<XImage>().size(), 1);
}

TEST_F(BaseIconTest, OnlyTheLatestCountdownRunsAndItsCompletionMayDestroyTheIcon) {
  std::vector<int> seconds_left;
  icon->SetEndTime(Status.NowTime + 1, {}, [] { FAIL() << "it was replaced"; });
  // 7275 whole seconds are 2 hours, 1 minute and 15 seconds; the text leaves out the hours and
  // reads 01:15.
  icon->SetEndTime(Status.NowTime + 7275.5, {}, [] { FAIL() << "it was replaced"; });
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("01:15"));
  icon->SetEndTime(
      Status.NowTime + 2.5, [&](int left) { seconds_left.push_back(left); }, [this] { icon.reset(); });
  ui.RunFor(3);
  // Time left is cut to whole seconds: 2.5, 1.5 and 0.5 read as 2, 1 and 0.
  EXPECT_THAT(seconds_left, ElementsAre(2, 1, 0));
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("00:00"));
  EXPECT_EQ(icon, nullptr);
}

TEST_F(BaseIconTest, AnIconDestroyedInItsLastTickDoesNotComplete) {
  icon->SetEndTime(
      Status.NowTime + 1.5,
      [this](int left) {
        if (left == 0) icon.reset();
      },
      [] { FAIL(); });
  ui.Step(2);
  EXPECT_EQ(icon, nullptr);
}

TEST_F(BaseIconTest, ATransparentIconTakesNoTouches) {
  std::string touched;
  icon->GetView()->addClickEventListener([&] { touched += "view "; });
  icon->GetUiImage()->addClickEventListener([&] { touched += "image "; });
  for (const bool by_view : {false, true}) {
    icon->SetViewTouchEnabled(by_view);
    for (const int opacity : {0, 255}) {
      icon->SetOpacity(opacity);
      test::Tap(icon->GetView());
    }
  }
  // Two of the four taps count, those at opacity 255: the image gets the first, the view the
  // second.
  EXPECT_EQ(touched, "image view ");
}

TEST_F(BaseIconTest, ItsTwoEffectsAreIndependent) {
  icon->PlayIconEffect(3062, Vec2{1, 2}, 3);
  icon->SetPEVisible(true);
  icon->RemoveIconEffect();
  const auto effects = test::FindAll<AnimateSprite>();
  // The removed effect has stopped but is still found in the tree, hence two.
  ASSERT_EQ(effects.size(), 2);
  EXPECT_EQ(effects[0]->getLoops(), 3);
  EXPECT_FALSE(effects[0]->isPlaying());
  EXPECT_TRUE(effects[1]->isPlaying());
  EXPECT_EQ(effects[1]->getPosition(), Vec2(32, 32));
}

}  // namespace
}  // namespace ostrel
