#pragma once

#include <functional>
#include <string>

#include "engine/base/Subscription.h"
#include "engine/input/Touch.h"

namespace ostrel {

enum class RecordState { Free = 0, Recording = 1, Uploading = 2 };

// The hold-to-talk recording of the chat strip's two record buttons. A press starts a recording on the
// button's channel, a slide or release more than 100 points from the button's middle cancels it, a release
// within sends it, and so does the 8 s countdown. Sending uploads the file to the voice host under the name
// "sound_<server time>_<role id>_<tenths>.amr", then says that name on the channel and keeps the file in the
// voice cache, so the player's own message plays without a download. One recording runs at a time.
class MainuiVoiceRecorder {
 public:
  static constexpr double MAX_SECONDS = 8;
  static constexpr int MIN_TENTHS = 10;
  static constexpr double CANCEL_DISTANCE = 100;
  static constexpr double BUTTON_MIDDLE = 32;  // Half of the assumed button height.
  static constexpr int MAX_TICKS = 100;
  static constexpr int LEVEL_BARS = 4;

  // What the recording panel shows: whether it is open, the level bars lit and the seconds left.
  struct Panel {
    bool shown = false;
    int bars = 0;
    int seconds_left = 0;
  };
  using PanelShow = std::function<void(const Panel& panel)>;

  explicit MainuiVoiceRecorder(PanelShow show_panel = {});
  MainuiVoiceRecorder(const MainuiVoiceRecorder&) = delete;
  MainuiVoiceRecorder& operator=(const MainuiVoiceRecorder&) = delete;
  // Cancels an upload that is still running.
  ~MainuiVoiceRecorder();

  // A touch on a record button; `y` is the finger's height in the button's own points.
  void OnTouch(int channel_type, XuiTouchEventType type, double y);
  // Ends a recording: sends it, or drops it.
  void Finish(bool send);

  RecordState GetState() const { return state_; }
  int GetChannel() const { return channel_; }
  const Panel& GetPanel() const { return panel_; }

 private:
  void Start();
  void Upload();
  // On the channel that the recording had when it was sent, whatever button is touched during the upload.
  void OnUploaded(int channel_type, const std::string& path, const std::string& file_name, int64_t size);
  void OpenPanel();
  void ClosePanel();
  void Tick();

  PanelShow show_panel_;
  RecordState state_ = RecordState::Free;
  int channel_ = 0;
  double start_time_ = 0;
  int ticks_ = 0;
  Panel panel_;
  Subscription panel_timer_;
  uint64_t upload_ = 0;  // The ticket of the running upload.
};

}  // namespace ostrel
