/*
 * Checks the two timed bars: the reward bar, opened through the popup manager, and the gathering
 * bar, opened directly. Time is moved on by hand, and the fill is read from the loading bar found
 * on the screen.
 */
#include "client/gameui/popups/TimedBar.h"

#include <gmock/gmock.h>

#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/GuildPort.h"
#include "client/ports/ScenePort.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// No percentage is negative, so a missing bar cannot be mistaken for an empty one.
constexpr double HIDDEN = -1;

double ShownPercent() {
  const auto bars = FindAll<XLoadingBar>();
  return bars.empty() ? HIDDEN : bars.front()->getPercent();
}

struct FakeStation : ScenePort, GuildPort {
  SceneType GetSceneType() const override { return scene_type; }
  void ShowToastEffect(bool is_shown) override { toasts.push_back(is_shown); }

  SceneType scene_type = SceneType::Common;
  std::vector<bool> toasts;
  ScenePort::Binding scene_binding{*this};
  GuildPort::Binding guild_binding{*this};
};

TEST(TimedBarTest, TheRewardBarFillsJustAheadOfItsTimeAndClosesItself) {
  TestUi ui;
  UiInstanceMgr popups;
  std::vector<bool> heard;
  popups.OpenRewardBar(5);
  ui.RunFor(3);
  // Opening again after 3 seconds starts the time afresh. At 2.4 of 5 seconds an even fill would
  // be 48 percent, and the bar may be slightly ahead of that.
  popups.OpenRewardBar(5, [&](bool is_shown) { heard.push_back(is_shown); });
  ui.RunFor(2.4);
  EXPECT_NEAR(ShownPercent(), 50, 2);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  // Only 4.9 seconds have passed since the second opening, and the bar has already closed.
  ui.RunFor(2.5);
  EXPECT_EQ(ShownPercent(), HIDDEN);
  EXPECT_THAT(heard, ElementsAre(false));

  // Built anew, and without a time: full until it is closed.
  ui.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  popups.OpenRewardBar();
  ui.RunFor(2);
  EXPECT_EQ(ShownPercent(), 100);
  popups.CloseRewardBar();
  EXPECT_EQ(ShownPercent(), HIDDEN);
  // The callback belonged to the earlier opening and is not called again.
  EXPECT_THAT(heard, ElementsAre(false));
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST(TimedBarTest, TheGatheringBarRaisesAToastOnlyInTheGuildStation) {
  TestUi ui;
  FakeStation world;
  OwnedView<GatherBar> bar;
  for (const SceneType type : {SceneType::Common, SceneType::GuildStation, SceneType::Common}) {
    world.scene_type = type;
    bar.Open();
    // Each opening starts with the default text, not the one set in the round before.
    EXPECT_THAT(VisibleTexts(), ElementsAre("采集中..."));
    bar.SetTipString("畅饮中");
    EXPECT_THAT(VisibleTexts(), ElementsAre("畅饮中"));
    bar.SetGatherTime(1);
    ui.RunFor(1);
    EXPECT_FALSE(bar.IsOpen());
  }
  // Only the middle round is in the guild station: true on opening, false on closing.
  EXPECT_THAT(world.toasts, ElementsAre(true, false));
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
