/*
 * Keeps one controller for each voice file name and decides whose turn it is to sound. AddMsg
 * makes the controller and plays or queues it, and the controller reports each start, end and
 * failure back, which moves the queue on. The cache and the queue hold bare pointers into `live_`,
 * the owner; Dispose takes a finished controller out of those two at once, while Update frees it
 * later. Code that drops a controller's last hold must therefore expect the cache and the queue to
 * change under it.
 */
#include "client/game/chat/record/ChatRecordMgr.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/game/setting/SettingProtectData.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/base/Log.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr std::string_view LOCAL_VOICE_HOST = "http://127.0.0.1:8888/upload";
constexpr int RUN_LEVEL = Runner::LAST_LEVEL;

// Without a role manager the id is 0, which IsOwn refuses, so no message then counts as the
// player's own.
uint32_t MainRoleId() {
  return GameVoManager::Instance != nullptr ? GameVoManager::Instance->GetMainRoleVo().RoleId() : 0;
}

}  // namespace

ChatRecordMgr::ChatRecordMgr()
    : Singleton(this, "ChatRecordMgr", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {
  // A second manager is not the instance and must not be run, as the first one keeps the
  // singleton.
  if (IsInstance() && Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

ChatRecordMgr::~ChatRecordMgr() {
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
  // The voice messages end with the chat, and their cache files with them; bubbles still holding one find
  // their handle expired.
  for (const auto& controller : std::vector(live_)) controller->Discard();
  controller_cache_.clear();
  auto_play_queue_.clear();
  live_.clear();
}

std::string ChatRecordMgr::VoiceHost() {
  return GLOBAL_CONFIG.param_list["upload_url"].AsString(LOCAL_VOICE_HOST) + "/";
}

std::string ChatRecordMgr::GetCachePath(const std::string& name) {
  const auto voice = ChatVoiceFile::ParseName(name);
  if (!voice || PlatformAdapter::Instance == nullptr) return {};
  return ChatVoiceFile::CachePath(PlatformAdapter::Instance->GetCachePath(), *voice);
}

std::string ChatRecordMgr::GetSoundURL(const std::string& name) {
  const auto voice = ChatVoiceFile::ParseName(name);
  return voice ? ChatVoiceFile::DownloadUrl(VoiceHost(), *voice) : std::string();
}

// Gives the address to upload to, while GetSoundURL gives the one to fetch from.
std::string ChatRecordMgr::GetUrlSoundPath(const std::string& name) {
  const auto voice = ChatVoiceFile::ParseName(name);
  return voice ? ChatVoiceFile::UploadUrl(VoiceHost(), *voice) : std::string();
}

void ChatRecordMgr::AddMsg(const ChatLine& msg) {
  if (!msg.is_voice || controller_cache_.contains(msg.content)) return;
  const auto voice = ChatVoiceFile::ParseName(msg.content);
  if (!voice) {
    ErrorLog("[ChatRecordMgr] a voice message with a file name of a foreign form is not kept");
    return;
  }
  auto& controller = *live_.emplace_back(
      std::make_shared<ChatRecordController>(*this, msg, *voice, ChatVoiceFile::IsOwn(*voice, MainRoleId())));
  // The histories' hold comes before AutoPlay: a play that fails ends in CheckDelete, which
  // discards a controller nobody holds.
  controller.Retain();
  controller_cache_[msg.content] = &controller;
  if (!controller.IsMe() && SettingProtectData::SettingPlayNow(msg.channel_type)) AutoPlay(controller);
}

void ChatRecordMgr::RemoveMsg(const ChatLine& msg) {
  if (!msg.is_voice) return;
  const auto found = controller_cache_.find(msg.content);
  if (found == controller_cache_.end()) return;
  ChatRecordController* controller = found->second;
  // Erased before Release, which may run through Discard into Dispose; that erases the same entry
  // and would leave `found` invalid.
  controller_cache_.erase(found);
  controller->Release();
}

ChatRecordController* ChatRecordMgr::GetRecord(const std::string& key) const {
  const auto found = controller_cache_.find(key);
  return found != controller_cache_.end() ? found->second : nullptr;
}

std::weak_ptr<ChatRecordController> ChatRecordMgr::GetRecordHandle(const std::string& key) const {
  const ChatRecordController* controller = GetRecord(key);
  if (controller == nullptr) return {};
  const auto found = std::ranges::find_if(live_, [&](const auto& live) { return live.get() == controller; });
  return found != live_.end() ? std::weak_ptr<ChatRecordController>(*found)
                              : std::weak_ptr<ChatRecordController>();
}

// An empty key chooses nothing and so stops everything.
void ChatRecordMgr::SetCurPlayRecord(const std::string& key) {
  ChatRecordController* chosen = nullptr;
  // Stopping may finish controllers, which leave the queue and the cache but stay in `live_` until the frame
  // ends, so this walk over a copy sees every one once.
  for (const auto& controller : std::vector(live_)) {
    if (controller->IsDone()) continue;
    if (!key.empty() && controller->GetSoundName() == key) {
      chosen = controller.get();
      continue;
    }
    controller->Stop();
  }
  // The queue is emptied before the walk, because clearing a wait flag may discard the controller,
  // and Dispose then erases from the member queue, not from the one walked here.
  for (ChatRecordController* queued : std::exchange(auto_play_queue_, {})) queued->SetWaitForPlay(false);
  // The chosen message may itself have been queued with no other holder, in which case the line
  // above has just discarded it.
  if (chosen != nullptr && !chosen->IsDone()) chosen->Play();
}

void ChatRecordMgr::OnChatMsgStartPlay(ChatRecordController&) {
  can_auto_play_ = false;
}

void ChatRecordMgr::OnChatMsgPlayEnd(ChatRecordController&) {
  can_auto_play_ = true;
  PlayNextQueued();
}

void ChatRecordMgr::OnChatMsgPlayFailed(ChatRecordController&) {
  // Only a started sound clears the flag. While one plays, its end will serve the queue, and
  // moving on here would start a second sound over it.
  if (can_auto_play_) PlayNextQueued();
}

void ChatRecordMgr::PlayNextQueued() {
  while (!auto_play_queue_.empty()) {
    ChatRecordController* next = auto_play_queue_.front();
    auto_play_queue_.pop_front();
    if (next->IsDone()) continue;
    // Play must come before the wait flag falls. A queued message whose history line is gone may
    // have that flag as its last hold, and would be discarded unheard the other way round.
    next->Play();
    next->SetWaitForPlay(false);
    return;
  }
}

void ChatRecordMgr::Dispose(ChatRecordController& controller) {
  std::erase(auto_play_queue_, &controller);
  // Matched by pointer and not by name, so another controller made later for the same name keeps
  // its entry.
  std::erase_if(controller_cache_, [&](const auto& entry) { return entry.second == &controller; });
}

void ChatRecordMgr::Update(double, double) {
  std::erase_if(live_, [](const auto& controller) { return controller->IsDone(); });
}

void ChatRecordMgr::AutoPlay(ChatRecordController& controller) {
  if (can_auto_play_) return controller.Play();
  controller.SetWaitForPlay(true);
  auto_play_queue_.push_back(&controller);
}

}  // namespace ostrel
