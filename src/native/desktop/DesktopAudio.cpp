/*
 * Plays one music track and up to 16 effects at a time through SDL_mixer, once the constructor has
 * opened the device. Loaded effects stay in effects_ by path until they are unloaded or trimmed.
 * playEffect numbers each start and notes the number under its channel, which is how stopEffect
 * finds the sound again.
 */
#include "native/desktop/DesktopAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

constexpr int STEREO = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int ANY_CHANNEL = -1;
constexpr int ALL_CHANNELS = -1;
constexpr int FOREVER = -1;
constexpr int CLOSE_FILE = 1;
constexpr size_t EFFECTS_BUDGET = 64 << 20;

int MixerVolume(double volume) {
  // Volumes outside 0 to 1 are clamped, and NaN becomes 0 because fmax returns its other argument.
  // 0.3 gives 38 of 128.
  return static_cast<int>(std::lround(std::fmin(std::fmax(volume, 0), 1) * MIX_MAX_VOLUME));
}

template <class Sound>
Sound* LoadSound(const std::string& path, Sound* (*load)(SDL_RWops*, int)) {
  SDL_RWops* file = SDL_RWFromFile(FileUtils::Instance->fullPathForFilename(path).c_str(), "rb");
  Sound* sound = file != nullptr ? load(file, CLOSE_FILE) : nullptr;
  if (sound == nullptr) Log("cannot play the sound", path, file != nullptr ? SDL_GetError() : "no such file");
  return sound;
}

}  // namespace

DesktopAudio::DesktopAudio() {
  is_open_ = subsystem_.IsStarted() &&
             Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) == 0;
  if (is_open_) {
    Mix_AllocateChannels(CHANNELS);
  } else {
    Log("no audio device, so the game is silent:", SDL_GetError());
  }
}

DesktopAudio::~DesktopAudio() {
  // Music and effects are freed while the mixer is still open; subsystem_, being a member, is shut
  // down after this body.
  stopMusic(true);
  effects_.clear();
  if (is_open_) Mix_CloseAudio();
  Mix_Quit();
}

void DesktopAudio::playMusic(const std::string& path, bool loop) {
  if (!is_open_) return;
  stopMusic(true);
  music_.reset(LoadSound(path, Mix_LoadMUS_RW));
  // Mix_PlayMusic counts plays, while Mix_PlayChannel counts repeats, so a single run is 1 here
  // and 0 in playEffect.
  if (music_) Mix_PlayMusic(music_.get(), loop ? FOREVER : 1);
}

// Music is streamed, so there is no data worth keeping.
void DesktopAudio::stopMusic(bool /*release_data*/) {
  // Freeing the track also halts it if it is playing.
  music_.reset();
}

void DesktopAudio::pauseMusic() {
  if (music_) Mix_PauseMusic();
}

void DesktopAudio::resumeMusic() {
  if (music_) Mix_ResumeMusic();
}

void DesktopAudio::setMusicVolume(double volume) {
  if (is_open_) Mix_VolumeMusic(MixerVolume(volume));
}

int DesktopAudio::playEffect(const std::string& path, bool loop) {
  Mix_Chunk* effect = LoadEffect(path);
  const int channel = effect != nullptr ? Mix_PlayChannel(ANY_CHANNEL, effect, loop ? FOREVER : 0) : -1;
  // Handles start at 1, which leaves 0 to mean that nothing was started.
  return channel < 0 ? 0 : handles_[channel] = ++last_handle_;
}

void DesktopAudio::stopEffect(int handle) {
  const auto found = std::ranges::find(handles_, handle);
  // Unused channels hold 0, so 0 must not be looked up. A channel that has since started another
  // effect holds a newer number, and the old handle finds nothing.
  if (handle != 0 && found != handles_.end()) Mix_HaltChannel(static_cast<int>(found - handles_.begin()));
}

void DesktopAudio::stopAllEffects() {
  if (is_open_) Mix_HaltChannel(ALL_CHANNELS);
}

void DesktopAudio::setEffectsVolume(double volume) {
  effects_volume_ = volume;
  if (is_open_) Mix_Volume(ALL_CHANNELS, MixerVolume(volume));
}

Mix_Chunk* DesktopAudio::LoadEffect(const std::string& path) {
  if (!is_open_) return nullptr;
  if (const auto found = effects_.find(path); found != effects_.end()) return found->second.get();
  // Trimming comes before loading, so the new effect cannot be dropped before it is played.
  TrimEffects();
  return effects_.emplace(path, LoadSound(path, Mix_LoadWAV_RW)).first->second.get();
}

// Past the budget, the effects that are silent now go; they are read again when next played.
void DesktopAudio::TrimEffects() {
  size_t bytes = 0;
  for (const auto& [path, effect] : effects_)
    bytes += sizeof(Mix_Chunk) + path.size() + (effect ? effect->alen : 0);
  if (bytes <= EFFECTS_BUDGET) return;
  std::erase_if(effects_, [](const auto& entry) {
    for (int channel = 0; channel < CHANNELS; ++channel) {
      // Mix_GetChunk still names the last chunk after it has ended, so the channel must also be
      // playing.
      if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == entry.second.get()) return false;
    }
    return true;
  });
}

}  // namespace ostrel
