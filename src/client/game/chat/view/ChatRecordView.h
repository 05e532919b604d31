#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/game/chat/record/VoiceRecorder.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XButton;
class XLayout;
class XText;

// A record panel over a given record button: holding the button records a voice message on the panel's
// channel and hands the uploaded file's name to the send callback. A slide 150 points from the button's
// middle cancels. After a send on the world or camp channel the button rests for the channel's cooldown,
// counting the seconds down beside it. No window of the client builds one.
class ChatRecordView {
 public:
  static constexpr double ChatRecord_OffY = 150;
  // The panel's own numbering of the recording state.
  static constexpr int STATE_IDLE = 2;
  static constexpr int STATE_RECORDING = 0;
  static constexpr int STATE_UPLOADING = 1;

  using SendCallback = std::function<void(const std::string& file_name)>;

  ChatRecordView(std::shared_ptr<XButton> record_btn, SendCallback send_callback, double x, double y);
  ChatRecordView(const ChatRecordView&) = delete;
  ChatRecordView& operator=(const ChatRecordView&) = delete;
  ~ChatRecordView();

  void SetChannel(int value) { channel_ = value; }
  void OpenView();
  // Stops the recording indicator, and a recording that runs.
  void CloseView();

  const std::shared_ptr<XLayout>& GetView() const { return view_; }
  int GetState() const;
  VoiceRecorder& GetRecorder() { return recorder_; }
  // "(N)" beside the button while it rests; empty otherwise.
  std::string GetCooldownText() const;

 private:
  void OnSent(const std::string& file_name);
  void ShowState(const VoiceRecorder::Panel& panel);
  void TickCooldown();

  std::shared_ptr<XButton> record_btn_;
  SendCallback send_callback_;
  int channel_ = 0;
  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XText> seconds_;
  std::shared_ptr<XText> cooldown_;
  Subscription cooldown_timer_;
  VoiceRecorder recorder_;
};

}  // namespace ostrel
