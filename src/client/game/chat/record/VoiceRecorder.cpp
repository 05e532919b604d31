/*
 * Runs a hold-to-talk recording from touch to sent chat line. The state goes from Free to
 * Recording on a press, to Uploading on a release near the button, and back to Free on cancel,
 * refusal or the upload's answer. A press counts only in Free and a finish only in Recording, so
 * repeated or late touches do nothing. Tick feeds the panel meanwhile and finishes the recording
 * itself when the time is up.
 */
#include "client/game/chat/record/VoiceRecorder.h"

#include <cmath>
#include <cstdlib>

#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "client/game/chat/record/ChatVoiceFile.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ChatPort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Log.h"
#include "native/PlatformAdapter.h"

namespace ostrel {

VoiceRecorder::VoiceRecorder(Front front) : front_(std::move(front)) {}

VoiceRecorder::VoiceRecorder(PanelShow show_panel)
    : VoiceRecorder(Front{
          .may_start = [](int channel_type) { return ChatPort::Get().ExamineChannelRule(channel_type); },
          .send =
              [](int channel_type, const std::string& file_name) {
                ChatPort::Get().SendVoiceChat(channel_type, file_name);
              },
          .show_panel = std::move(show_panel)}) {}

// Counts both up and down. With the middle at 100 and a distance of 50, 150 is still near and 151
// is far.
bool VoiceRecorder::IsFar(double y) const {
  return std::abs(y - front_.button_middle) > front_.cancel_distance;
}

VoiceRecorder::~VoiceRecorder() {
  // The upload's callback holds a bare `this`, so it must not outlive the recorder.
  if (upload_ != 0 && HttpClient::Instance != nullptr) HttpClient::Instance->CancelUpload({.id = upload_});
}

void VoiceRecorder::OnTouch(int channel_type, XuiTouchEventType type, double y) {
  channel_ = channel_type;
  switch (type) {
    case XuiTouchEventType::Began:
      return Start();
    case XuiTouchEventType::Moved:
      // Sliding away cancels at once; the release that follows finds the state Free and sends
      // nothing.
      if (IsFar(y)) Finish(false);
      return;
    case XuiTouchEventType::Ended:
    case XuiTouchEventType::Canceled:
      return Finish(!IsFar(y));
  }
}

void VoiceRecorder::Start() {
  if (state_ != RecordState::Free || (front_.may_start && !front_.may_start(channel_))) return;
  if (AudioManager::Instance == nullptr || !AudioManager::Instance->StartMediaRecord()) {
    SysMsgCtrl::ErrorRemind(
        Language::Text("Chat", IsIos(PLATFORM) ? "NotRecordPermissionIOS" : "RecordFail"));
    return;
  }
  state_ = RecordState::Recording;
  start_time_ = Status.NowTime;
  OpenPanel();
}

void VoiceRecorder::Finish(bool send) {
  if (state_ != RecordState::Recording) return;
  ClosePanel();
  if (!send) {
    state_ = RecordState::Free;
    AudioManager::Instance->StopMediaRecord();
    return;
  }
  state_ = RecordState::Uploading;
  Upload();
}

void VoiceRecorder::Upload() {
  const std::string path = AudioManager::Instance->StopMediaRecord();
  // The small addition makes up for rounding in the subtraction: 14.9999999 tenths count as 15,
  // while 14.99 stay 14.
  const int tenths = static_cast<int>(std::floor((Status.NowTime - start_time_) * 10 + 1e-6));
  const auto refuse = [this](std::string_view key) {
    SysMsgCtrl::ErrorRemind(Language::Text("Chat", key));
    // Without this the recorder would stay in Uploading and ignore every later press.
    state_ = RecordState::Free;
  };
  if (path.empty()) return refuse("RecordFail");
  if (tenths < MIN_TENTHS) return refuse("RecordToShort");

  const ChatVoiceFile::Voice voice{
      .time = static_cast<int64_t>(std::floor(TimeCtrl::Instance->GetServerTime())),
      .role_id = GameVoManager::Instance->GetMainRoleVo().RoleId(),
      .tenths = tenths};
  const std::string file_name = ChatVoiceFile::MakeName(voice);
  const HttpTicket ticket = HttpClient::Instance->Upload(
      ChatVoiceFile::UploadUrl(ChatRecordMgr::VoiceHost(), voice), path,
      [this, file_name, channel = channel_](const std::string&, const std::string& uploaded, int64_t size) {
        OnUploaded(channel, uploaded, file_name, size);
      });
  if (!ticket) state_ = RecordState::Free;
  upload_ = ticket.id;
}

void VoiceRecorder::OnUploaded(int channel_type, const std::string& path, const std::string& file_name,
                               int64_t size) {
  state_ = RecordState::Free;
  upload_ = 0;
  if (size <= 0) return Log("[VoiceRecorder] voice upload failed:", file_name);
  if (front_.send) front_.send(channel_type, file_name);
  // MakeName wrote this name, so parsing gives back the voice and with it the path a
  // ChatRecordController uses for the same message. The line is already sent by now, so a failed
  // move is only logged.
  const auto voice = ChatVoiceFile::ParseName(file_name);
  const std::string cache = ChatVoiceFile::CachePath(PlatformAdapter::Instance->GetCachePath(), *voice);
  if (!PlatformAdapter::Instance->MoveFile(path, cache))
    Log("[VoiceRecorder] voice not kept in the cache:", cache);
}

void VoiceRecorder::OpenPanel() {
  if (panel_.shown) return;
  panel_.shown = true;
  ticks_ = 0;
  Tick();
  // The first Tick may already have finished the recording, and a timer started after that would
  // run on with the panel closed.
  if (state_ != RecordState::Recording) return;
  panel_timer_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
}

void VoiceRecorder::ClosePanel() {
  panel_timer_.Reset();
  panel_ = {};
  if (front_.show_panel) front_.show_panel(panel_);
}

void VoiceRecorder::Tick() {
  if (++ticks_ > MAX_TICKS) return panel_timer_.Reset();
  // With four bars, ticks 1 to 5 light 1, 2, 3, 4 and 1 again: the bars follow the tick count, not
  // the loudness.
  panel_.bars = (ticks_ - 1) % LEVEL_BARS + 1;
  panel_.seconds_left =
      static_cast<int>(MAX_SECONDS) - static_cast<int>(std::floor(Status.NowTime - start_time_));
  if (front_.show_panel) front_.show_panel(panel_);
  // Time running out sends the voice as a release would; the player's own release later finds no
  // recording.
  if (panel_.seconds_left <= 0) Finish(true);
}

}  // namespace ostrel
