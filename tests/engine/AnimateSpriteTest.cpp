/*
 * Plays animations on a staged sprite and checks what its listener is told, as pairs of event type
 * and frame index. The fixture's listener appends each report to `events`; a test sets the sprite
 * up, lets time pass with RunFor and then compares the list. Height and clicks show whether a
 * frame is on display.
 */
#include "engine/AnimateSprite.h"

#include <gmock/gmock.h>

#include "support/Stage.h"

namespace ostrel {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using enum AnimateEventType;

class AnimateSpriteTest : public test::Stage {
 protected:
  AnimateSpriteTest() {
    sprite->addEventListener(
        [this](AnimateSprite&, AnimateEventType type, int frame) { events.emplace_back(type, frame); });
  }

  std::shared_ptr<AnimateSprite> sprite = Show(AnimateSprite::create());
  std::vector<std::pair<AnimateEventType, int>> events;
};

TEST_F(AnimateSpriteTest, PlaysItsLoopsAndThenVanishes) {
  sprite->setAnimate(ATLAS, "walk", 1, 0.1);
  // Start is not reported from inside setAnimate; it comes once time runs.
  EXPECT_TRUE(events.empty());
  RunFor(0.2);
  EXPECT_TRUE(sprite->isClick(9, -19));
  EXPECT_FALSE(sprite->isClick(11, 0));
  RunFor(1);
  // Three frames of 0.1 s end at 0.3 s. Start stands for frame 0, so Update begins at 1, and Stop
  // repeats the last index.
  EXPECT_THAT(events, ElementsAre(Pair(Start, 0), Pair(Update, 1), Pair(Update, 2), Pair(Stop, 2)));
  EXPECT_EQ(sprite->getHeight(), 0);
}

TEST_F(AnimateSpriteTest, JoinedAfterItsEndItStillStartsAndStopsOnItsLastFrame) {
  sprite->setIsPauseLastFrame(true);
  sprite->setAnimate(ATLAS, "walk", 2, 0.1);
  sprite->setElapsed(5);
  RunFor(0.1);
  // Two loops last 0.6 s, so 5 s is past the end: the skipped frames give no Update.
  EXPECT_THAT(events, ElementsAre(Pair(Start, 2), Pair(Stop, 2)));
  EXPECT_EQ(sprite->getHeight(), 40);
}

TEST_F(AnimateSpriteTest, ANewIntervalGoesOnFromTheSameFrame) {
  sprite->setAnimate(ATLAS, "walk", 0, 0.1);
  RunFor(0.45);
  sprite->setFrameInterval(10);
  RunFor(1);
  // At 0.45 s the step is 4, which wraps to frame 1 of three. Dividing all 1.45 s by the new
  // interval would give 0.
  EXPECT_EQ(sprite->getFrameIndex(), 1);
}

TEST_F(AnimateSpriteTest, OnlyTheLastRequestCountsAndAMissingAnimationIsReported) {
  AnimateSprite::create(ATLAS, "walk", 1, 0.1);
  sprite->setAnimate(ATLAS, "walk", 1, 0.1);
  sprite->setAnimate(ATLAS, "fly", 1, 0.1);
  RunFor(1);
  EXPECT_THAT(events, ElementsAre(Pair(AsyncLoadFail, -1)));
}

TEST_F(AnimateSpriteTest, AClockSetBackShowsNothingUntilItsTimeComes) {
  sprite->setAnimate(ATLAS, "walk", 1, 0.1);
  sprite->setElapsed(-0.5);
  // The clock reaches only -0.1 here; the next 0.2 s carries it past zero.
  RunFor(0.4);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sprite->getHeight(), 0);
  RunFor(0.2);
  EXPECT_THAT(events, ElementsAre(Pair(Start, 0)));
  EXPECT_EQ(sprite->getHeight(), 40);
}

TEST_F(AnimateSpriteTest, AStoppedSpriteShowsAndReportsNothingMore) {
  sprite->setAnimate(ATLAS, "walk", 0, 0.1);
  RunFor(0.05);
  sprite->setStop();
  RunFor(1);
  // setStop itself sends no Stop event.
  EXPECT_THAT(events, ElementsAre(Pair(Start, 0)));
  EXPECT_FALSE(sprite->isPlaying());
  EXPECT_FALSE(sprite->isClick(0, 0));
}

// Under the address sanitizer: the listener takes the sprite out of the scene and drops the last reference to
// it, in the middle of each kind of report.
TEST_F(AnimateSpriteTest, AListenerMayDeleteTheSpriteInsideAnyEvent) {
  for (const AnimateEventType doomed : {Start, Update, Stop, AsyncLoadFail}) {
    std::weak_ptr<AnimateSprite> watch;
    {
      auto owned = Show(AnimateSprite::create());
      watch = owned;
      owned->addEventListener([&owned, doomed](AnimateSprite& sender, AnimateEventType type, int) {
        if (type != doomed) return;
        sender.removeFromParent();
        owned.reset();
      });
      // One loop of "walk" reports the other three events; only a missing animation brings
      // AsyncLoadFail.
      owned->setAnimate(ATLAS, doomed == AsyncLoadFail ? "fly" : "walk", 1, 0.1);
      RunFor(1);
      // Still set, it would mean that the event never came.
      EXPECT_FALSE(owned) << static_cast<int>(doomed);
    }
    EXPECT_TRUE(watch.expired()) << static_cast<int>(doomed);
  }
}

}  // namespace
}  // namespace ostrel
