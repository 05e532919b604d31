#pragma once

#include <optional>
#include <string>

#include "client/game/chat/record/ChatVoiceFile.h"
#include "client/ports/ChatPort.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Signal.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ChatRecordMgr;

enum class DownloadState { READY = 0, FAIL = 1, CANCEL = 2, DOWNLOAD = 3, DONE = 4 };

// One voice message's file, shared by the chat histories and every bubble that shows it. It counts its
// holders; once none holds it and no play is asked or queued it is done with: its download is cancelled, its
// cache file deleted and its listeners dropped at once, and its manager frees it at the end of the frame, so
// a callback never frees the controller it runs in. Only names of the client's own form ever reach a
// download, a play or a deletion.
class ChatRecordController {
 public:
  using Listener = std::function<void(ChatRecordController& controller)>;

  // The longest a voice message holds the other sounds back, in tenths of a second.
  static constexpr int MAX_PLAY_TENTHS = 90;

  ChatRecordController(ChatRecordMgr& manager, ChatLine record_data, const ChatVoiceFile::Voice& voice,
                       bool is_me);
  ChatRecordController(const ChatRecordController&) = delete;
  ChatRecordController& operator=(const ChatRecordController&) = delete;
  ~ChatRecordController();

  // The length in tenths of a second: the number before ".amr", 0 when there is none.
  static int CalcDuration(const ChatLine& record_data);

  const std::string& GetSoundName() const { return record_data_.content; }
  int GetDuration() const { return CalcDuration(record_data_); }
  const ChatLine& GetRecordData() const { return record_data_; }

  void Retain() { ++ref_; }
  // May make the controller done with.
  void Release();
  int GetRef() const { return ref_; }

  bool IsMe() const { return is_me_; }
  bool IsPlay() const { return is_play_; }
  bool IsPlaying() const { return is_playing_; }
  bool IsWaitForPlay() const { return is_wait_for_play_; }
  void SetWaitForPlay(bool value);
  // Played at least once, or the player's own.
  bool IsRead() const { return is_read_ || is_me_; }
  void SetIsRead(bool value) { is_read_ = value; }
  DownloadState GetDownloadState() const { return download_state_; }
  bool IsDone() const { return is_done_; }

  // Plays the file, downloading it first when it is not here yet.
  void Play();
  // Cancels a download and the play asked for; the sound already started runs out its time.
  void Stop();

  // Done with it now, whoever holds it: cancels the download and deletes the cache file.
  void Discard();

  // Called with the controller when its sound starts or ends, for as long as the subscription lives.
  Subscription addStartListener(Listener listener) { return start_listeners_.Connect(std::move(listener)); }
  Subscription addEndListener(Listener listener) { return end_listeners_.Connect(std::move(listener)); }

 private:
  void Download();
  void OnDownloaded(int64_t size);
  void Fail();
  void StartSound();
  void OnSoundEnd();
  void CancelDownload();
  void CheckDelete();
  // Where the file is kept, rebuilt from the parsed name under the cache folder.
  std::string CacheFile() const;

  ChatRecordMgr& manager_;
  ChatLine record_data_;
  ChatVoiceFile::Voice voice_;
  bool is_me_;
  int ref_ = 0;
  bool is_wait_for_play_ = false;
  bool is_read_ = false;
  bool is_play_ = false;
  bool is_playing_ = false;
  bool is_done_ = false;
  DownloadState download_state_ = DownloadState::READY;
  HttpTicket download_;
  Signal<ChatRecordController&> start_listeners_;
  Signal<ChatRecordController&> end_listeners_;
  Lifetime lifetime_;
};

}  // namespace ostrel
