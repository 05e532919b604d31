/*
 * Steps a simulated UI while a progress bar moves, and checks how long a move takes, how high the
 * bar gets on the way and how often its end is reported. The fixture ties the bar to a view 200
 * wide and counts completions. Each test sets a share, lets time pass and then looks at the
 * outcome.
 */
#include "client/gameui/widgets/ProgressBar.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "support/Pictures.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

class ProgressBarTest : public testing::Test {
 protected:
  ProgressBarTest() {
    view_->setContentWH(200, 20);
    bar_->SetView(*view_);
    bar_->SetCompleteCallback([this] { ++completions_; });
    ui_.Step();
  }

  test::TestUi ui_;
  std::shared_ptr<XLoadingBar> view_ = XLoadingBar::create();
  std::unique_ptr<ProgressBar> bar_ = std::make_unique<ProgressBar>();
  int completions_ = 0;
};

// Going forward, the bar covers 100 points a second. A lower target without retreat runs on to 100
// and starts again from 0: from 50 to 30 takes 0.5 s plus 0.3 s, or 0.8 s, with a peak of 100.
TEST_F(ProgressBarTest, TweensFromFifty) {
  const struct {
    double target;
    bool retreat;
    double seconds;
    double peak;
    int completions;
  } cases[] = {
      {80, false, 0.3, 80, 1}, {30, false, 0.8, 100, 1}, {0, false, 0.5, 100, 0},
      {30, true, 0.1, 50, 1},  {51, false, 0, 50, 1},    {49.5, false, 1, 100, 1},
  };
  for (const auto& [target, retreat, seconds, peak, completions] : cases) {
    SCOPED_TRACE(target);
    completions_ = 0;
    double highest = 50;
    bar_->SetUpdateCallback([&](double percent) { highest = std::max(highest, percent); });
    bar_->SetPercent(50, false);
    bar_->SetPercent(target, true, retreat);
    double elapsed = 0;
    for (; view_->getPercent() != target && elapsed < 2; elapsed += test::FRAME) ui_.Step();
    ui_.RunFor(0.1);
    EXPECT_NEAR(elapsed, seconds, 0.05);
    EXPECT_NEAR(highest, peak, 2);
    EXPECT_EQ(completions_, completions);
  }
}

TEST_F(ProgressBarTest, ATailRidesTheEdgeAndHidesSoonAfterTheLastTween) {
  bar_->SetTailEffect(990, 1, true);
  const NodePtr tail = view_->getChildren().at(0);
  EXPECT_FALSE(tail->isVisible());
  bar_->SetPercent(10);
  ui_.RunFor(0.2);
  bar_->SetPercent(50);
  // The 40 points take 0.4 s, so the move ended 0.2 s ago and the tail still shows; after another
  // 0.2 s it is hidden.
  ui_.RunFor(0.6);
  EXPECT_TRUE(tail->isVisible());
  EXPECT_EQ(tail->getPosition(), Vec2(90, 10));
  ui_.RunFor(0.2);
  EXPECT_FALSE(tail->isVisible());
}

TEST_F(ProgressBarTest, AShareOfNothingDoesNotSpoilTheBar) {
  bar_->SetPercent(std::nan(""));
  bar_->SetPercent(10);
  ui_.RunFor(0.2);
  EXPECT_EQ(view_->getPercent(), 10);
}

TEST_F(ProgressBarTest, ACallbackMayDestroyTheBar) {
  // The bar dies inside its own callback, before it reaches 50, so no completion may follow.
  bar_->SetUpdateCallback([&](double) { bar_.reset(); });
  bar_->SetPercent(50);
  ui_.RunFor(1);
  EXPECT_EQ(completions_, 0);
}

}  // namespace
}  // namespace ostrel
