/*
 * Drives a real AudioManager against headless sound and device back ends and checks what reaches
 * them. Each test acts through the manager, moves the kernel's time where an interval or a length
 * matters, and then reads the state that the engine records. Volumes persist through UserDefault
 * in a temporary folder, so rebuilding the manager within a test plays the part of a new run of
 * the game.
 */
#include "client/audio/AudioManager.h"

#include <gmock/gmock.h>

#include "client/events/SceneEventType.h"
#include "native/UserDefault.h"
#include "native/headless/HeadlessAudio.h"
#include "native/headless/HeadlessBinder.h"
#include "support/Kernel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AudioManagerTest : public testing::Test {
 protected:
  // Stands before `defaults`, which takes the folder's path when it is built.
  test::TempDir data;
  UserDefault defaults{data.path()};
  HeadlessAudio engine;
  HeadlessBinder device;
  test::Kernel kernel;
  // Declared last, so it is destroyed first, while the engine, the device and the kernel still
  // exist. emplace() destroys the old manager before it builds the new one, so the two never
  // compete for the singleton.
  std::optional<AudioManager> audio{std::in_place};
};

TEST_F(AudioManagerTest, MusicIsNotRestartedAndIsRememberedWhileSwitchedOff) {
  audio->PlayMusic("town");
  audio->PlayMusic("town");
  audio->PlayMusic("");
  // The second request names the music that already plays and the empty one names none, so neither
  // counts as a start.
  EXPECT_EQ(engine.music_starts, 1);
  EXPECT_TRUE(engine.music_loops);

  audio->SetBgMusicOnOff(false);
  audio->PlayMusic("cave");
  EXPECT_EQ(engine.music, "");
  audio->SetBgMusicOnOff(true);
  EXPECT_EQ(engine.music, "cave");
}

TEST_F(AudioManagerTest, VolumesAreKeptForTheNextRunAndSwitchesAreNot) {
  audio->PlayMusic("town");
  audio->PlayEffect("hit");
  EXPECT_DOUBLE_EQ(engine.music_volume, 0.3);
  EXPECT_DOUBLE_EQ(engine.effects_volume, 0.6);

  audio->SetMusicVolume(0);
  audio->SetEffectsVolume(0.29);  // Times 100, just under 29 in binary.
  audio->SetEffectOnOff(false);
  // A volume is stored as its percentage plus one, which leaves 0 free to mean that nothing is
  // stored: 0 becomes 1 and 0.29 becomes 30. Cutting 0.29 * 100 off instead of rounding it would
  // give 28 + 1 = 29.
  EXPECT_EQ(defaults.getIntegerForKey("bg_music_per"), 1);
  EXPECT_EQ(defaults.getIntegerForKey("effect__per"), 30);
  EXPECT_EQ(defaults.getIntegerForKey("effect_on_off"), 2);

  audio.emplace();
  EXPECT_EQ(engine.music, "");
  EXPECT_THAT(engine.loaded_effects, IsEmpty());
  // Overwrites what the old manager had set, so the volumes read below must come from the new one.
  engine.music_volume = engine.effects_volume = 1;
  audio->PlayMusic("town");
  audio->PlayEffect("hit");
  EXPECT_DOUBLE_EQ(engine.music_volume, 0);
  EXPECT_DOUBLE_EQ(engine.effects_volume, 0.29);
}

TEST_F(AudioManagerTest, StoredVolumesOutOfRangeGiveTheDefaultOrTheNearestEnd) {
  // Pairs of stored value and expected volume. A stored 51 means (51 - 1) / 100 = 0.5, while 500
  // would mean 4.99 and is held at 1. Zero and negative values count as unset.
  const std::pair<int, double> cases[] = {{0, 0.3}, {-7, 0.3}, {1, 0}, {51, 0.5}, {500, 1}};
  for (const auto& [stored, volume] : cases) {
    defaults.setIntegerForKey("bg_music_per", stored);
    audio.emplace();
    audio->PlayMusic(std::to_string(stored));
    EXPECT_DOUBLE_EQ(engine.music_volume, volume) << stored;
  }
}

TEST_F(AudioManagerTest, EffectsAreThrottledByPathAndToFiveStartsASecond) {
  // The second "a" is refused as a repeat, and "f" because "a" to "e" have used up the five starts
  // of this second.
  for (const char* path : {"a", "a", "b", "c", "d", "e", "f"}) audio->PlayEffect(path);
  kernel.Step(0.75);
  audio->PlayEffect("f");  // Refused, which must not count as its last start.
  kernel.Step(0.25);
  audio->PlayEffect("f");
  audio->PlayEffect("a");
  // Only the third start of the new second, so it is the longer interval of this kind that refuses
  // it, not the limit of five.
  audio->PlayEffect("b", AudioInterval::MonsterBeHit);
  EXPECT_THAT(engine.started_effects, ElementsAre("a", "b", "c", "d", "e", "f", "a"));
}

TEST_F(AudioManagerTest, AnEffectsFirstStartIsNotHeldBackByALongInterval) {
  audio->PlayEffect("greeting", 1000);  // Longer than the run has lasted.
  audio->PlayEffect("greeting", 1000);
  // An effect without an earlier start has nothing to wait for. Taking the missing start as time 0
  // would refuse the first call too.
  EXPECT_THAT(engine.started_effects, ElementsAre("greeting"));
}

TEST_F(AudioManagerTest, SceneLoadingStopsAndRefusesEffects) {
  audio->PlayEffect("before");
  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, 1, 0, 0);
  audio->PlayEffect("during");
  EXPECT_THAT(engine.playing_effects, IsEmpty());
  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_QUIT);
  audio->PlayEffect("after");
  EXPECT_THAT(engine.started_effects, ElementsAre("before", "after"));
}

TEST_F(AudioManagerTest, SoundStaysPausedUntilTheLastHolderResumes) {
  // A Resume without a Pause must not push the count below zero, or the first Pause would only
  // bring it back to zero.
  audio->Resume();
  audio->Pause();
  audio->Pause();
  audio->PlayMusic("town");
  audio->Resume();
  audio->PlayEffect("hit");
  EXPECT_TRUE(engine.music_paused);
  EXPECT_THAT(engine.started_effects, IsEmpty());

  audio->Pause();
  // The count stands at two here, and passing true drops all of it at once.
  audio->Resume(true);
  EXPECT_FALSE(engine.music_paused);
}

TEST_F(AudioManagerTest, AVoiceMessageEndsThePreviousOneAndGivesTheSoundBack) {
  audio->PlayMusic("town");
  audio->SetEffectOnOff(false);
  std::vector<std::string> ended;
  audio->PlayChatRecord("one", 5, [&] {
    ended.push_back("one");
    audio->PlayChatRecord("queued", 5, [&] { ended.push_back("queued"); });
  });
  audio->PlayChatRecord("two", 2, [&] { ended.push_back("two"); });
  // Starting "two" ends "one", whose callback starts "queued" in the middle of that call. "queued"
  // must then be ended as well, or two messages would play together.
  EXPECT_THAT(ended, ElementsAre("one", "queued"));
  EXPECT_THAT(engine.loaded_effects, ElementsAre("two"));
  EXPECT_TRUE(engine.music_paused);
  // The voice plays at full volume although effects are switched off.
  EXPECT_EQ(engine.effects_volume, 1);

  // Outlasts the five seconds of the replaced messages too, so a callback that ran twice would
  // show.
  kernel.RunFor(6);
  EXPECT_THAT(ended, ElementsAre("one", "queued", "two"));
  EXPECT_FALSE(engine.music_paused);
  audio->SetEffectOnOff(true);
  audio->PlayEffect("hit");
  EXPECT_DOUBLE_EQ(engine.effects_volume, 0.6);
}

TEST_F(AudioManagerTest, ARecordingHoldsOnePauseUnlessTheDeviceRefuses) {
  device.answers = {{"call_start_media_record", "false"}, {"call_stop_media_record", "/voice.amr"}};
  EXPECT_FALSE(audio->StartMediaRecord());
  // The refused start left no recording, so the device's path is not handed out.
  EXPECT_EQ(audio->StopMediaRecord(), "");

  device.answers["call_start_media_record"] = "true";
  EXPECT_TRUE(audio->StartMediaRecord());
  EXPECT_FALSE(audio->StartMediaRecord());
  EXPECT_EQ(audio->GetPauseCount(), 1);
  EXPECT_EQ(audio->StopMediaRecord(), "/voice.amr");
  EXPECT_FALSE(audio->IsPause());
}

TEST_F(AudioManagerTest, GuideVoicesNeedTheirSwitchAndTheLastOneCanBeStopped) {
  audio->PlayGuideEffect("silent", AudioInterval::Common, true);
  audio->isPlayGuideEffect = true;
  audio->PlayGuideEffect("remembered", AudioInterval::Common, true);
  audio->PlayGuideEffect("other");
  audio->StopLastEffect();
  EXPECT_THAT(engine.started_effects, ElementsAre("remembered", "other"));
  // Only a voice played with true as its third argument is remembered as the last one, so "other"
  // plays on.
  EXPECT_THAT(engine.playing_effects, ElementsAre(testing::Pair(testing::_, "other")));
}

TEST_F(AudioManagerTest, ASecondManagerLeavesTheFirstAlone) {
  test::LogCapture log;
  audio->PlayMusic("town");
  { const AudioManager second; }
  EXPECT_TRUE(log.Contains("[AudioManager] Attempt to create singleton twice!"));
  // The second manager is already destroyed here, and its end must neither clear Instance nor stop
  // the music.
  EXPECT_EQ(AudioManager::Instance, &*audio);
  EXPECT_EQ(engine.music, "town");
}

}  // namespace
}  // namespace ostrel
