#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/game/chat/record/ChatRecordController.h"
#include "client/ports/ChatPort.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The voice messages of the chat: one controller a file name, held by the histories while a message with
// that name is kept there, the automatic play of the channels the player wants heard at once, one message
// after another, and the addresses and cache paths of the voice files.
class ChatRecordMgr : public RunObject, public Singleton<ChatRecordMgr> {
 public:
  ChatRecordMgr();
  ~ChatRecordMgr() override;

  // The voice host, which ends in "/".
  static std::string VoiceHost();
  // Empty for a name not of the client's form.
  static std::string GetCachePath(const std::string& name);
  static std::string GetSoundURL(const std::string& name);
  static std::string GetUrlSoundPath(const std::string& name);

  // A voice message entered a history; the main role's id tells the player's own.
  void AddMsg(const ChatLine& msg);
  // A voice message left its channel's history.
  void RemoveMsg(const ChatLine& msg);
  ChatRecordController* GetRecord(const std::string& key) const;
  // The same as a handle that a holder outliving the manager can test.
  std::weak_ptr<ChatRecordController> GetRecordHandle(const std::string& key) const;
  // The player tapped the bubble of `key`: everything else stops and the queue empties, then it plays.
  void SetCurPlayRecord(const std::string& key);

  void OnChatMsgStartPlay(ChatRecordController& controller);
  void OnChatMsgPlayEnd(ChatRecordController& controller);
  // A play asked for could not happen (its file never came); the next waiting message takes its turn.
  void OnChatMsgPlayFailed(ChatRecordController& controller);
  // The controller is done with; it is freed at the end of the frame.
  void Dispose(ChatRecordController& controller);

  bool CanAutoPlay() const { return can_auto_play_; }
  const std::deque<ChatRecordController*>& GetAutoPlayQueue() const { return auto_play_queue_; }
  size_t GetLiveCount() const { return live_.size(); }

  // Frees the controllers done with.
  void Update(double now_time, double elapse_time) override;

 private:
  void AutoPlay(ChatRecordController& controller);
  void PlayNextQueued();

  std::map<std::string, ChatRecordController*> controller_cache_;  // Held by the histories.
  std::vector<std::shared_ptr<ChatRecordController>> live_;        // Every controller not yet freed.
  std::deque<ChatRecordController*> auto_play_queue_;
  bool can_auto_play_ = true;
};

}  // namespace ostrel
