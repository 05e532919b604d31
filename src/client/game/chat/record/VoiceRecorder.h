#pragma once

#include <functional>
#include <string>

#include "engine/base/Subscription.h"
#include "engine/input/Touch.h"

namespace ostrel {

enum class RecordState { Free = 0, Recording = 1, Uploading = 2 };

// The hold-to-talk recording behind a record button. A press starts a recording on the button's channel, a
// slide or release too far above or below the button's middle cancels it, a release within sends it, and so
// does the 8 s countdown. Sending uploads the file to the voice host under the name
// "sound_<server time>_<role id>_<tenths>.amr", then hands that name to the front's send and keeps the file
// in the voice cache, so the player's own message plays without a download. Each front has its own recorder;
// the audio manager lets one recording run at a time.
class VoiceRecorder {
 public:
  static constexpr double MAX_SECONDS = 8;
  static constexpr int MIN_TENTHS = 10;
  static constexpr int MAX_TICKS = 100;
  static constexpr int LEVEL_BARS = 4;

  // What the recording panel shows: whether it is open, the level bars lit and the seconds left.
  struct Panel {
    bool shown = false;
    int bars = 0;
    int seconds_left = 0;
  };
  using PanelShow = std::function<void(const Panel& panel)>;

  // What tells one front from another.
  struct Front {
    double button_middle = 32;     // Half of the button's height, in its own points.
    double cancel_distance = 100;  // From the middle, up or down.
    // Whether a recording may start on the channel; a refusal tells the player itself.
    std::function<bool(int channel_type)> may_start;
    // Says the uploaded voice message on the channel it was recorded for.
    std::function<void(int channel_type, const std::string& file_name)> send;
    PanelShow show_panel;
  };

  explicit VoiceRecorder(Front front);
  // The chat strip's: its channel's rule at the start, the voice line said on the channel.
  explicit VoiceRecorder(PanelShow show_panel = {});
  VoiceRecorder(const VoiceRecorder&) = delete;
  VoiceRecorder& operator=(const VoiceRecorder&) = delete;
  // Cancels an upload that is still running.
  ~VoiceRecorder();

  // A touch on a record button; `y` is the finger's height in the button's own points.
  void OnTouch(int channel_type, XuiTouchEventType type, double y);
  // Ends a recording: sends it, or drops it.
  void Finish(bool send);

  RecordState GetState() const { return state_; }
  int GetChannel() const { return channel_; }
  const Panel& GetPanel() const { return panel_; }

 private:
  bool IsFar(double y) const;
  void Start();
  void Upload();
  // On the channel that the recording had when it was sent, whatever button is touched during the upload.
  void OnUploaded(int channel_type, const std::string& path, const std::string& file_name, int64_t size);
  void OpenPanel();
  void ClosePanel();
  void Tick();

  Front front_;
  RecordState state_ = RecordState::Free;
  int channel_ = 0;
  double start_time_ = 0;
  int ticks_ = 0;
  Panel panel_;
  Subscription panel_timer_;
  uint64_t upload_ = 0;  // The ticket of the running upload.
};

}  // namespace ostrel
