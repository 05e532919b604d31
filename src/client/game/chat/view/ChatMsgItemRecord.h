#pragma once

#include <memory>
#include <string>

#include "client/ports/ChatPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class ChatRecordController;
class XImage;
class XLayout;
class XText;

// The bubble of a voice message in a chat line: its length, an unread dot until it has been heard, and a
// speaker that turns into a playing effect while the message sounds. A tap plays it. The bubble holds its
// message's controller from SetData until Restore or its end.
class ChatMsgItemRecord {
 public:
  static constexpr double WIDTH = 89;
  static constexpr double HEIGHT = 24;
  static constexpr int PLAY_EFFECT = 3080;
  static constexpr double PLAY_EFFECT_INTERVAL = 0.4;

  explicit ChatMsgItemRecord(int show_type = 0);
  ChatMsgItemRecord(const ChatMsgItemRecord&) = delete;
  ChatMsgItemRecord& operator=(const ChatMsgItemRecord&) = delete;
  ~ChatMsgItemRecord();

  const std::shared_ptr<XLayout>& GetView() const { return view_; }
  void SetPosition(double x, double y);

  // Binds the bubble to the voice message of the line; a bubble shown before is restored first.
  void SetData(const ChatLine& data);
  // Lets go of the message: the unread dot shows, the effect hides, the direction is 0.
  void Restore();
  // 0 for the player's own line in the chat window (the speaker mirrored), 1 otherwise (the effect mirrored).
  void SetDirection(int direction);
  void StopRecordCallBack();

  const std::string& GetSoundKey() const { return key_; }
  int GetShowType() const { return show_type_; }
  bool IsUnreadShown() const;
  bool IsPlayEffectShown() const;
  std::string GetTimeText() const;

 private:
  void OnTap();
  void OnStart();
  void ShowPlayEffect(bool shown);
  ChatRecordController* Controller() const;

  int show_type_;
  int direction_ = 0;
  std::string key_;
  std::weak_ptr<ChatRecordController> controller_;
  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XImage> unread_;
  std::shared_ptr<XImage> speaker_;
  std::shared_ptr<XText> time_;
  std::shared_ptr<AnimateSprite> effect_;
  Subscription on_start_;
  Subscription on_end_;
};

}  // namespace ostrel
