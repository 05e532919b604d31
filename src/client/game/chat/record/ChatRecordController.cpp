/*
 * Carries one voice message from its file name to sound and on to its own removal. Play fetches
 * the file if needed, OnDownloaded checks and converts it, StartSound hands it to the audio
 * manager, and OnSoundEnd or Fail passes the turn back to the ChatRecordMgr. The holder count, the
 * wait flag and the play flag together keep the controller alive, so a step that clears one of
 * them ends in CheckDelete. Discard is the way out and leaves the freeing to the manager.
 */
#include "client/game/chat/record/ChatRecordController.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <utility>

#include "client/audio/AudioManager.h"
#include "client/game/chat/record/ChatRecordMgr.h"
#include "engine/base/Log.h"
#include "native/PlatformAdapter.h"
#include "native/PlatformBinder.h"
#include "native/voice/AmrCodec.h"

namespace ostrel {
namespace {

// A download is kept only when it is an AMR file: an error page that answered as a success is no voice.
bool IsAmrFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(AmrCodec::MAGIC.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the magic leaves the stream failed, so it is refused before any bytes are
  // compared.
  return in && head == AmrCodec::MAGIC;
}

}  // namespace

ChatRecordController::ChatRecordController(ChatRecordMgr& manager, ChatLine record_data,
                                           const ChatVoiceFile::Voice& voice, bool is_me)
    : manager_(manager), record_data_(std::move(record_data)), voice_(voice), is_me_(is_me) {}

ChatRecordController::~ChatRecordController() {
  CancelDownload();
}

// "sound_1000_42_35.amr" yields "35", so 3.5 seconds. Text that is not wholly a number or
// overflows an int gives 0; a negative one needs its own test, because from_chars accepts a minus
// sign.
int ChatRecordController::CalcDuration(const ChatLine& record_data) {
  std::string_view name = record_data.content;
  const size_t end = name.rfind(".amr");
  const size_t start = name.rfind('_');
  if (end == std::string_view::npos || start == std::string_view::npos || start >= end) return 0;
  const std::string_view digits = name.substr(start + 1, end - start - 1);
  int tenths = 0;
  const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), tenths);
  return error == std::errc() && last == digits.data() + digits.size() && tenths >= 0 ? tenths : 0;
}

void ChatRecordController::Release() {
  --ref_;
  CheckDelete();
}

void ChatRecordController::SetWaitForPlay(bool value) {
  is_wait_for_play_ = value;
  if (!value) CheckDelete();
}

void ChatRecordController::Play() {
  if (is_done_) return;
  is_play_ = true;
  if (download_state_ == DownloadState::DONE) return StartSound();
  Download();
}

// A download under way goes to CANCEL, from which a later Play fetches again. The end listeners
// are called even when no sound had started yet.
void ChatRecordController::Stop() {
  if (is_done_) return;
  is_play_ = false;
  if (download_state_ == DownloadState::DOWNLOAD) CancelDownload();
  is_playing_ = false;
  end_listeners_.Emit(*this);
  CheckDelete();
}

void ChatRecordController::Download() {
  if (download_state_ == DownloadState::DOWNLOAD || download_state_ == DownloadState::DONE) return;
  if (HttpClient::Instance == nullptr) return;
  download_state_ = DownloadState::DOWNLOAD;
  const FileCheck check{.max_size = static_cast<int64_t>(ChatVoiceFile::MAX_DOWNLOAD_BYTES),
                        .is_usable = &IsAmrFile};
  download_ = HttpClient::Instance->Download(
      ChatVoiceFile::DownloadUrl(ChatRecordMgr::VoiceHost(), voice_), CacheFile(),
      lifetime_.Guard([this](const std::string&, const std::string&, int64_t size) { OnDownloaded(size); }),
      check);
  if (!download_) download_state_ = DownloadState::FAIL;
}

void ChatRecordController::OnDownloaded(int64_t size) {
  download_ = {};
  const std::string path = CacheFile();
  if (size <= 0 || !ChatVoiceFile::DownloadFits(static_cast<size_t>(size))) {
    Log("[ChatRecord] voice not fetched:", GetSoundName());
    return Fail();
  }
  // The file is played only once it is sound the device can play.
  if (PlatformBinder::Instance == nullptr ||
      PlatformBinder::Instance->JsonCall("call_amr_to_wave", path) == "false") {
    Log("[ChatRecord] voice not converted:", GetSoundName());
    return Fail();
  }
  download_state_ = DownloadState::DONE;
  if (is_play_) StartSound();
}

// The play flag is cleared before CheckDelete, which would otherwise keep a failed controller
// alive. FAIL still lets a later Play fetch the file again.
void ChatRecordController::Fail() {
  download_state_ = DownloadState::FAIL;
  // A play that cannot happen gives its turn to the next message waiting, or the queue would stall.
  if (std::exchange(is_play_, false)) manager_.OnChatMsgPlayFailed(*this);
  CheckDelete();
}

void ChatRecordController::StartSound() {
  if (is_playing_) return;
  is_read_ = true;
  is_playing_ = true;
  // A name that claims 120 tenths is cut to 90, which makes 9.0 seconds.
  const double seconds = std::clamp(GetDuration(), 0, MAX_PLAY_TENTHS) / 10.0;
  if (AudioManager::Instance != nullptr) {
    AudioManager::Instance->PlayChatRecord(CacheFile(), seconds, lifetime_.Guard([this] { OnSoundEnd(); }));
  }
  manager_.OnChatMsgStartPlay(*this);
  start_listeners_.Emit(*this);
}

void ChatRecordController::OnSoundEnd() {
  if (is_done_) return;
  is_play_ = false;
  is_playing_ = false;
  // The listeners hear of this end before the manager starts the next message, so the bubbles see
  // the end and the next start in order.
  end_listeners_.Emit(*this);
  manager_.OnChatMsgPlayEnd(*this);
  CheckDelete();
}

void ChatRecordController::CancelDownload() {
  if (download_ && HttpClient::Instance != nullptr) HttpClient::Instance->CancelDownload(download_);
  download_ = {};
  // Other states stay as they are: a file already fetched remains DONE and needs no second
  // download.
  if (download_state_ == DownloadState::DOWNLOAD) download_state_ = DownloadState::CANCEL;
}

std::string ChatRecordController::CacheFile() const {
  return ChatVoiceFile::CachePath(PlatformAdapter::Instance->GetCachePath(), voice_);
}

void ChatRecordController::CheckDelete() {
  if (ref_ > 0 || is_wait_for_play_ || is_play_) return;
  Discard();
}

void ChatRecordController::Discard() {
  if (is_done_) return;
  // Set before anything else, so that a Discard or Stop reached again from the steps below returns
  // at once.
  is_done_ = true;
  CancelDownload();
  // The cache file is about to be deleted, so even a DONE state no longer holds.
  download_state_ = DownloadState::CANCEL;
  if (PlatformAdapter::Instance != nullptr) PlatformAdapter::Instance->RemoveFile(CacheFile());
  // A controller done with tells its listeners nothing more and answers no late callback.
  lifetime_.Revoke();
  manager_.Dispose(*this);
}

}  // namespace ostrel
