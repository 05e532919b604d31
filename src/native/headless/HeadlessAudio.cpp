/*
 * Keeps a record of the music and effects a client starts, trimming the oldest entries as new
 * effects come in.
 */
#include "native/headless/HeadlessAudio.h"

namespace ostrel {

void HeadlessAudio::playMusic(const std::string& path, bool loop) {
  music = path;
  music_loops = loop;
  music_paused = false;
  ++music_starts;
}

int HeadlessAudio::playEffect(const std::string& path, bool loop) {
  loaded_effects.insert(path);
  started_effects.push_back(path);
  if (started_effects.size() > KEPT_EFFECTS) started_effects.pop_front();
  playing_effects[++last_handle_] = path;
  if (!loop) one_shots_.push_back(last_handle_);
  // A handle that was stopped earlier still waits its turn in this queue; erasing it from the map
  // a second time does nothing.
  if (one_shots_.size() > KEPT_EFFECTS) {
    playing_effects.erase(one_shots_.front());
    one_shots_.pop_front();
  }
  return last_handle_;
}

void HeadlessAudio::unloadEffect(const std::string& path) {
  std::erase_if(playing_effects, [&path](const auto& effect) { return effect.second == path; });
  loaded_effects.erase(path);
}

}  // namespace ostrel
