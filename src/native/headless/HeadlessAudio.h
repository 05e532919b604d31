#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "native/AudioAdapter.h"

namespace ostrel {

// An audio engine that makes no sound and keeps what would be heard: of the effects, the last
// `KEPT_EFFECTS` started, and as playing the looping ones until they are stopped and the last `KEPT_EFFECTS`
// of the others (which a real engine ends by themselves), so that a client that plays for hours keeps a
// record of bounded size.
class HeadlessAudio : public AudioAdapter {
 public:
  static constexpr size_t KEPT_EFFECTS = 200;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool /*release_data*/) override { music.clear(); }
  void pauseMusic() override { music_paused = true; }
  void resumeMusic() override { music_paused = false; }
  void setMusicVolume(double volume) override { music_volume = volume; }

  int playEffect(const std::string& path, bool loop) override;
  void stopEffect(int handle) override { playing_effects.erase(handle); }
  void stopAllEffects() override { playing_effects.clear(); }
  void preloadEffect(const std::string& path) override { loaded_effects.insert(path); }
  void unloadEffect(const std::string& path) override;
  void setEffectsVolume(double volume) override { effects_volume = volume; }
  double getEffectsVolume() const override { return effects_volume; }

  std::string music;  // Empty while none is started.
  bool music_loops = false;
  bool music_paused = false;
  int music_starts = 0;
  double music_volume = 1;

  std::deque<std::string> started_effects;  // Oldest first.
  std::map<int, std::string> playing_effects;  // By handle; an effect plays until it is stopped.
  std::set<std::string> loaded_effects;
  double effects_volume = 1;

 private:
  int last_handle_ = 0;
  std::deque<int> one_shots_;  // The handles of the effects started without a loop, oldest first.
};

}  // namespace ostrel
