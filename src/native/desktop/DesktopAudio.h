#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>

#include "native/AudioAdapter.h"
#include "native/desktop/Sdl.h"

namespace ostrel {

// Sound through SDL_mixer. Files are read by their content, whatever their extension. Without an audio device
// it says so once and plays nothing.
class DesktopAudio : public AudioAdapter {
 public:
  DesktopAudio();
  ~DesktopAudio() override;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool release_data) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(double volume) override;

  int playEffect(const std::string& path, bool loop) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& path) override { LoadEffect(path); }
  void unloadEffect(const std::string& path) override { effects_.erase(path); }
  void setEffectsVolume(double volume) override;
  double getEffectsVolume() const override { return effects_volume_; }

 private:
  static constexpr int CHANNELS = 16;
  using Effect = SdlPtr<Mix_Chunk, Mix_FreeChunk>;

  Mix_Chunk* LoadEffect(const std::string& path);
  void TrimEffects();

  SdlSubsystem subsystem_{SDL_INIT_AUDIO};
  bool is_open_ = false;
  SdlPtr<Mix_Music, Mix_FreeMusic> music_;
  std::map<std::string, Effect> effects_;  // Null for a file that cannot be played, which is logged once.
  std::array<int, CHANNELS> handles_{};    // Of the effect that each channel started last.
  int last_handle_ = 0;
  double effects_volume_ = 1;
};

}  // namespace ostrel
