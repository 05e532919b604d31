#pragma once

#include <limits>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "client/audio/AudioIds.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The one owner of sound: the looping music, throttled effects, guide voices and the chat's voice messages.
// Volumes run from 0 to 1 and are kept on the device; every run starts with music and effects switched on.
class AudioManager : public Singleton<AudioManager> {
 public:
  // Needs the event bus, the audio engine and the user defaults.
  AudioManager();
  ~AudioManager();

  // The music that already plays is not restarted; one chosen while music is off is remembered.
  void PlayMusic(const std::string& res_path);
  void StopMusic();
  void SetMusicVolume(double volume);
  void SetBgMusicOnOff(bool on_off);
  bool GetBgMusicOnOff() const { return bg_music_on_off_; }

  // Plays nothing within `interval` of the same effect's last start, or as the sixth start of a second.
  void PlayEffect(const std::string& res_path, double interval = AudioInterval::Common);
  void PlayOpenCloseUiEffect();
  void StopEffect(const std::string& res_path);
  void ClearAllEffect();
  void SetEffectsVolume(double volume);
  void SetEffectOnOff(bool on_off);
  bool GetEffectOnOff() const { return effect_on_off_; }

  // Guide voices are silent unless `isPlayGuideEffect` is on.
  void PlayGuideEffect(const std::string& res_path, double interval = AudioInterval::Common,
                       bool is_add_last_effect = false);
  void StopLastEffect() { StopEffect(last_effect_); }

  // Music and effects are silent until every Pause has had its Resume, or one is forced.
  void Pause();
  void Resume(bool is_force = false);
  bool IsPause() const { return pause_count_ > 0; }
  int GetPauseCount() const { return pause_count_; }

  void OnEnterSceneLoading();
  void OnQuitSceneLoading() { is_scene_loading_ = false; }
  bool IsSceneLoading() const { return is_scene_loading_; }

  // Plays a voice message of `time` seconds at full volume, with all other sound paused.
  void PlayChatRecord(const std::string& res_path, double time, std::function<void()> stop_callback = {});
  void StopChatRecord();

  // False when a recording runs already or the device refuses.
  bool StartMediaRecord();
  // The recorded file; empty when there is none.
  std::string StopMediaRecord();

  bool isPlayGuideEffect = false;

 private:
  struct Effect {
    int handle = 0;
    // Never played: an effect's first start is not held back by its interval, however early in the run.
    double play_time = -std::numeric_limits<double>::infinity();
  };

  void StartMusic();
  bool MayPlayEffects() const { return effect_on_off_ && !is_scene_loading_ && !IsPause(); }
  bool TakeEffectSlot(double now);
  void SetDefault() const;

  std::string bg_music_path_;
  bool bg_music_on_off_ = true;
  bool effect_on_off_ = true;
  double music_volume_ = 0;  // Both in percent.
  double voice_volume_ = 0;
  bool must_apply_effects_volume_ = true;

  std::map<std::string, Effect> effect_list_;
  std::deque<double> effect_playtime_list_;  // The latest starts, oldest first.
  std::string last_effect_;

  bool is_scene_loading_ = false;
  bool is_recording_ = false;
  int pause_count_ = 0;

  Subscription chat_record_time_quest_;
  Subscription scene_loading_enter_;
  Subscription scene_loading_quit_;
};

}  // namespace ostrel
