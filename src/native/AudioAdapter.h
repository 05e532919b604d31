#pragma once

#include <string>

#include "engine/base/Singleton.h"

namespace ostrel {

// The audio engine: one music channel and any number of short effects. Paths are found through FileUtils;
// volumes run from 0 to 1.
class AudioAdapter : public Singleton<AudioAdapter> {
 public:
  AudioAdapter() : Singleton(this, "AudioAdapter") {}
  virtual ~AudioAdapter() = default;

  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic(bool release_data) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(double volume) = 0;

  // Answers a handle for stopEffect, which ignores 0 and the handles of effects that have ended.
  virtual int playEffect(const std::string& path, bool loop) = 0;
  virtual void stopEffect(int handle) = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  virtual void setEffectsVolume(double volume) = 0;
  virtual double getEffectsVolume() const = 0;
};

}  // namespace ostrel
