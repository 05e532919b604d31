/*
 * Stands between the game and the audio engine and decides what may sound. The chosen track is
 * kept in bg_music_path_ while the switch is off or a pause is held, so that SetBgMusicOnOff and
 * Resume can bring it back. Effects pass MayPlayEffects, then their own interval, then the shared
 * limit in TakeEffectSlot. Chat messages and recordings hold a Pause for their length and must
 * return it with one Resume, or the count stays above zero and the game stays silent.
 */
#include "client/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "client/events/SceneEventType.h"
#include "client/game/common/ResPath.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "native/AudioAdapter.h"
#include "native/PlatformBinder.h"
#include "native/UserDefault.h"

namespace ostrel {
namespace {

constexpr double FULL_PERCENT = 100;
constexpr double DEFAULT_MUSIC_PERCENT = 30;
constexpr double DEFAULT_EFFECT_PERCENT = 60;

constexpr size_t MAX_EFFECT_STARTS = 5;
constexpr double EFFECT_STARTS_SPAN = 1;

// A missing key reads as 0, so no stored value may be 0: percentages are kept plus one.
constexpr const char* MUSIC_SWITCH_KEY = "bg_music_on_off";
constexpr const char* EFFECT_SWITCH_KEY = "effect_on_off";
constexpr const char* MUSIC_PERCENT_KEY = "bg_music_per";
constexpr const char* EFFECT_PERCENT_KEY = "effect__per";
constexpr int STORED_ON = 1;
constexpr int STORED_OFF = 2;

AudioAdapter& Engine() {
  return *AudioAdapter::Instance;
}

// Undoes the plus one: a stored 0 gives `fallback`, 1 gives 0 percent, 31 gives 30, and anything
// above 101 is cut to 100.
double ReadPercent(const char* key, double fallback) {
  const int stored = UserDefault::Instance->getIntegerForKey(key);
  return stored < 1 ? fallback : std::min<double>(stored - 1, FULL_PERCENT);
}

void WritePercent(const char* key, double percent) {
  UserDefault::Instance->setIntegerForKey(key, static_cast<int>(std::lround(percent)) + 1);
}

// Volumes come from the server's settings, so they are brought into range.
double ToPercent(double volume) {
  // NaN fails the comparison and gives 0, as a negative volume does; 1.7 gives 100.
  return volume > 0 ? std::min(volume, 1.0) * FULL_PERCENT : 0;
}

}  // namespace

AudioManager::AudioManager()
    : Singleton(this, "AudioManager", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {
  // A second instance stops here without event bindings. Its path and effect list are empty, so
  // its destructor leaves the engine alone.
  if (!IsInstance()) return;
  music_volume_ = ReadPercent(MUSIC_PERCENT_KEY, DEFAULT_MUSIC_PERCENT);
  voice_volume_ = ReadPercent(EFFECT_PERCENT_KEY, DEFAULT_EFFECT_PERCENT);
  scene_loading_enter_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_ENTER,
                                                 [this](const auto&...) { OnEnterSceneLoading(); });
  scene_loading_quit_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_QUIT,
                                                [this](const auto&...) { OnQuitSceneLoading(); });
}

AudioManager::~AudioManager() {
  StopMusic();
  ClearAllEffect();
}

void AudioManager::PlayMusic(const std::string& res_path) {
  if (res_path.empty() || res_path == bg_music_path_) return;
  StopMusic();
  // StopMusic clears this path, so the new one has to be set after it.
  bg_music_path_ = res_path;
  if (bg_music_on_off_) StartMusic();
}

void AudioManager::StartMusic() {
  Engine().playMusic(bg_music_path_, true);
  // A track started during a pause is held at once, so that the last Resume has something to
  // resume.
  if (IsPause()) Engine().pauseMusic();
  Engine().setMusicVolume(music_volume_ / FULL_PERCENT);
}

void AudioManager::StopMusic() {
  if (bg_music_path_.empty()) return;
  Engine().stopMusic(true);
  bg_music_path_.clear();
}

void AudioManager::SetMusicVolume(double volume) {
  if (ToPercent(volume) == music_volume_) return;
  music_volume_ = ToPercent(volume);
  SetDefault();
  Engine().setMusicVolume(music_volume_ / FULL_PERCENT);
}

void AudioManager::SetBgMusicOnOff(bool on_off) {
  if (on_off == bg_music_on_off_) return;
  bg_music_on_off_ = on_off;
  SetDefault();
  if (!on_off) {
    // Unlike StopMusic this keeps the path, so that switching on can start the track again.
    Engine().stopMusic(false);
  } else if (!bg_music_path_.empty()) {
    StartMusic();
  }
}

void AudioManager::PlayEffect(const std::string& res_path, double interval) {
  if (!MayPlayEffects() || res_path.empty()) return;
  // The engine may not have the stored volume before the first effect, and PlayChatRecord raises
  // it to full; in both cases the next effect sets it.
  if (std::exchange(must_apply_effects_volume_, false)) Engine().setEffectsVolume(voice_volume_ / FULL_PERCENT);

  const double now = Status.NowTime;
  Effect& effect = effect_list_[res_path];
  // The interval is tested first, so that an effect it holds back does not use up a shared slot.
  // With an interval of 0.6, a start at 10.0 blocks one at 10.5 and lets one at 10.7 through.
  if (effect.play_time + interval > now || !TakeEffectSlot(now)) return;
  effect = {Engine().playEffect(res_path, false), now};
}

// Remembers up to five starts. After starts at 0, 0.1, 0.2, 0.3 and 0.4, one at 0.9 is refused and
// not recorded; one at 1.0 drops the oldest and passes.
bool AudioManager::TakeEffectSlot(double now) {
  if (effect_playtime_list_.size() == MAX_EFFECT_STARTS) {
    if (now - effect_playtime_list_.front() < EFFECT_STARTS_SPAN) return false;
    effect_playtime_list_.pop_front();
  }
  effect_playtime_list_.push_back(now);
  return true;
}

void AudioManager::PlayOpenCloseUiEffect() {
  PlayEffect(ResPath::GetAudioEffectResPath(AudioEffect::ClickBtn));
}

void AudioManager::PlayGuideEffect(const std::string& res_path, double interval, bool is_add_last_effect) {
  if (!isPlayGuideEffect || !MayPlayEffects()) return;
  // Set before the throttling, so StopLastEffect still reaches an earlier start of this effect
  // when the new one is held back.
  if (is_add_last_effect) last_effect_ = res_path;
  PlayEffect(res_path, interval);
}

void AudioManager::StopEffect(const std::string& res_path) {
  const auto effect = effect_list_.find(res_path);
  // An entry keeps one handle, so this stops the latest start. Searching with find adds no entry
  // for an unknown path.
  if (effect != effect_list_.end()) Engine().stopEffect(effect->second.handle);
}

void AudioManager::ClearAllEffect() {
  for (const auto& [path, effect] : effect_list_) Engine().unloadEffect(path);
  // Also forgets the start times, so an effect may play again within its interval; the slots in
  // effect_playtime_list_ stay taken.
  effect_list_.clear();
}

void AudioManager::SetEffectsVolume(double volume) {
  if (ToPercent(volume) == voice_volume_) return;
  voice_volume_ = ToPercent(volume);
  SetDefault();
  Engine().setEffectsVolume(voice_volume_ / FULL_PERCENT);
}

void AudioManager::SetEffectOnOff(bool on_off) {
  if (on_off == effect_on_off_) return;
  effect_on_off_ = on_off;
  SetDefault();
  if (!on_off) Engine().stopAllEffects();
}

void AudioManager::Pause() {
  ++pause_count_;
  if (bg_music_on_off_) Engine().pauseMusic();
  Engine().stopAllEffects();
}

void AudioManager::Resume(bool is_force) {
  // A surplus Resume stops at 0 and so does not count against a later Pause. A forced one also
  // drops the pauses that others still hold.
  pause_count_ = is_force ? 0 : std::max(pause_count_ - 1, 0);
  if (bg_music_on_off_ && !IsPause()) Engine().resumeMusic();
}

void AudioManager::OnEnterSceneLoading() {
  is_scene_loading_ = true;
  Engine().stopAllEffects();
}

void AudioManager::PlayChatRecord(const std::string& res_path, double time, std::function<void()> stop_callback) {
  // The ending of one message may start the next of a queue; each must give its pause back.
  while (chat_record_time_quest_.IsActive()) StopChatRecord();
  // Pause stops the running effects, so it has to come before the message starts. The message goes
  // straight to the engine because PlayEffect refuses while a pause is held.
  Pause();
  if (Engine().getEffectsVolume() < 1) Engine().setEffectsVolume(1);
  Engine().playEffect(res_path, false);
  must_apply_effects_volume_ = true;
  chat_record_time_quest_ = GlobalTimerQuest->AddDelayTimer(
      [this, res_path, stop_callback = std::move(stop_callback)] {
        // The pause is given back before stop_callback runs, since that may start another message
        // with a Pause of its own.
        Resume();
        Engine().unloadEffect(res_path);
        if (stop_callback) stop_callback();
      },
      time);
}

void AudioManager::StopChatRecord() {
  GlobalTimerQuest->EndQuest(chat_record_time_quest_);
}

bool AudioManager::StartMediaRecord() {
  // Any answer but "false" counts as a start. The pause is taken after the answer, so a refusal
  // leaves pause_count_ as it was.
  if (is_recording_ || PlatformBinder::Instance->JsonCall("call_start_media_record") == "false") return false;
  is_recording_ = true;
  Pause();
  return true;
}

std::string AudioManager::StopMediaRecord() {
  // Testing and clearing the flag in one step lets a second call return empty without a surplus
  // Resume.
  if (!std::exchange(is_recording_, false)) return {};
  Resume();
  return PlatformBinder::Instance->JsonCall("call_stop_media_record");
}

void AudioManager::SetDefault() const {
  UserDefault::Instance->setIntegerForKey(MUSIC_SWITCH_KEY, bg_music_on_off_ ? STORED_ON : STORED_OFF);
  UserDefault::Instance->setIntegerForKey(EFFECT_SWITCH_KEY, effect_on_off_ ? STORED_ON : STORED_OFF);
  WritePercent(MUSIC_PERCENT_KEY, music_volume_);
  WritePercent(EFFECT_PERCENT_KEY, voice_volume_);
}

}  // namespace ostrel
