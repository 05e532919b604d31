#include "native/headless/HeadlessAudio.h"

#include <gmock/gmock.h>

#include <string>

namespace ostrel {
namespace {

using testing::Pair;

constexpr size_t KEPT = HeadlessAudio::KEPT_EFFECTS;

// A client that plays for hours: the record of its effects stays at its bound, the newest kept, and a
// looping effect plays on however many one-shot effects came after it.
TEST(HeadlessAudioTest, KeepsTheLastEffectsAndTheLoopsUntilStopped) {
  HeadlessAudio audio;
  const int wind = audio.playEffect("wind", /*loop=*/true);
  const int first_hit = audio.playEffect("hit0", false);
  for (size_t i = 1; i < 3 * KEPT; ++i) audio.playEffect("hit" + std::to_string(i), false);

  ASSERT_EQ(audio.started_effects.size(), KEPT);
  EXPECT_EQ(audio.started_effects.front(), "hit" + std::to_string(2 * KEPT));
  EXPECT_EQ(audio.started_effects.back(), "hit" + std::to_string(3 * KEPT - 1));
  EXPECT_EQ(audio.playing_effects.size(), KEPT + 1);
  EXPECT_THAT(*audio.playing_effects.begin(), Pair(wind, "wind"));
  EXPECT_FALSE(audio.playing_effects.contains(first_hit));
  EXPECT_EQ(audio.playing_effects.rbegin()->second, "hit" + std::to_string(3 * KEPT - 1));

  audio.stopEffect(wind);
  EXPECT_EQ(audio.playing_effects.size(), KEPT);
  EXPECT_EQ(audio.loaded_effects.size(), 3 * KEPT + 1);  // One per path, which are few in a game.
}

}  // namespace
}  // namespace ostrel
