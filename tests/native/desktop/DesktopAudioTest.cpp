/*
 * Plays real files through SDL_mixer on SDL's dummy driver and checks the result by asking the
 * mixer itself. Music is a single stream, while effects are addressed by handles that must stay
 * tied to the sound they were given for. The last test takes the device away and expects the same
 * calls to do nothing.
 */
#include "native/desktop/DesktopAudio.h"

#include <gtest/gtest.h>

#include "native/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedVariable.h"

namespace ostrel {
namespace {

constexpr const char* MUSIC = "res/audio/background/10005.mp3";
constexpr const char* EFFECT = "res/audio/effect/1.mp3";
constexpr int ALL_CHANNELS = -1;

class DesktopAudioTest : public testing::Test {
 protected:
  // Must be set before a DesktopAudio is created, as SDL looks up the driver when audio starts.
  test::ScopedVariable driver{"SDL_AUDIODRIVER", "dummy"};
  test::LogCapture log;
  FileUtils files;
};

TEST_F(DesktopAudioTest, MusicPlaysPausesAndStops) {
  DesktopAudio audio;
  audio.playMusic(MUSIC, true);
  audio.setMusicVolume(0.25);
  EXPECT_TRUE(Mix_PlayingMusic());
  // An argument of -1 only asks for the volume. The maximum is 128, so 0.25 gives 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  audio.pauseMusic();
  EXPECT_TRUE(Mix_PausedMusic());
  // Playing again after a pause must not leave the music paused.
  audio.playMusic(MUSIC, true);
  EXPECT_FALSE(Mix_PausedMusic());
  audio.stopMusic(false);
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(DesktopAudioTest, AnOldHandleDoesNotStopTheEffectThatTookItsChannel) {
  DesktopAudio audio;
  const int old_handle = audio.playEffect(EFFECT, true);
  audio.stopEffect(old_handle);
  EXPECT_EQ(Mix_Playing(ALL_CHANNELS), 0);
  audio.playEffect(EFFECT, true);
  // The new effect can take the freed channel, so a handle that named just the channel would stop
  // it here. Zero is what a failed playEffect returns and stops nothing.
  audio.stopEffect(old_handle);
  audio.stopEffect(0);
  EXPECT_EQ(Mix_Playing(ALL_CHANNELS), 1);
  audio.unloadEffect(EFFECT);
  EXPECT_EQ(Mix_Playing(ALL_CHANNELS), 0);
}

TEST_F(DesktopAudioTest, WhatIsNoSoundIsReportedOnce) {
  DesktopAudio audio;
  for (const char* path : {"res/audio/effect/missing.mp3", "res/README.md"}) {
    EXPECT_EQ(audio.playEffect(path, false), 0);
    EXPECT_EQ(audio.playEffect(path, false), 0);
    // The second try fails as well but adds no line to the log.
    EXPECT_EQ(log.Count(path), 1);
  }
}

TEST_F(DesktopAudioTest, WithoutADeviceEveryCallIsHarmless) {
  // Replaces the fixture's driver with a name SDL does not know, so opening the device fails.
  const test::ScopedVariable no_device("SDL_AUDIODRIVER", "absent");
  DesktopAudio audio;
  audio.playMusic(MUSIC, true);
  audio.pauseMusic();
  audio.resumeMusic();
  audio.setMusicVolume(1);
  audio.setEffectsVolume(0.5);
  EXPECT_EQ(audio.playEffect(EFFECT, false), 0);
  audio.stopAllEffects();
  // The volume is remembered even though nothing can play.
  EXPECT_EQ(audio.getEffectsVolume(), 0.5);
  EXPECT_EQ(log.Count("no audio device"), 1);
}

}  // namespace
}  // namespace ostrel
