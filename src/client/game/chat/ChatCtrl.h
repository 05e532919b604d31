#pragma once

#include <memory>
#include <string>

#include "client/config/ChatFilter.h"
#include "client/game/chat/ChatData.h"
#include "client/game/common/BaseController.h"
#include "client/ports/ChatPort.h"
#include "client/ports/ItemOperationPort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCChannelChatAck;
struct SCSystemTipsMsg;
struct SCPrivateChat;
struct SCSurplusHornCount;
struct SCVipFaceBroadcast;
struct SCMonsterNearBroadcast;
class ChatView;
class ChatRecordMgr;
class ChannelSelectView;
class ChatFaceView;
class ChatItemView;
class GmView;
class EditBox;

// The chat over system 9: receives channel lines, private lines and server tips into ChatData, routes each
// tip by its bits, sends the player's lines and serves ChatPort. The word filter is its own.
class ChatCtrl : public BaseController, public ChatPort, public Singleton<ChatCtrl> {
 public:
  ChatCtrl();
  ~ChatCtrl() override;

  ChatData& Data() { return *data_; }
  ChatRecordMgr& RecordMgr() { return *record_mgr_; }
  ChatFilter& Filter() { return *filter_; }
  ChatView& GetView() { return *view_; }

  // ChatPort.
  void OnOpenAlert(int link_type) override;
  const std::deque<ChatLine>& GetChannelLines(int channel_type) const override;
  // Empty content is refused with a remind. The line enters the histories when the server sends it back.
  void SendChannelChat(int channel_type, const std::string& content) override;
  void SendVoiceChat(int channel_type, const std::string& file_name) override;
  bool ExamineChannelRule(int channel_type) override;
  void AddSystemMsg(const std::string& content) override;
  void AddPrivateRequset(const std::string& role_name) override;

  void SendChannelChat(int channel_type, const std::string& content, CHAT_CONTENT_TYPE content_type);
  // Checks the text, keeps the player's own copy, then sends.
  void SendPrivateChatMsg(uint32_t to_uid, const std::string& to_name, const std::string& text,
                          CHAT_CONTENT_TYPE content_type);
  void SendSingleChat(const std::string& target_name, const std::string& content,
                      CHAT_CONTENT_TYPE content_type);
  void AddMyPrivate(const std::string& target_name, const std::string& content);
  static void SendVipFaceReq(int vip_face_id);
  // Shows a big face over the role: sends it and closes the chat window, as the big-face pickers do.
  static void SendBigFace(int vip_face_id);
  // Sends a horn. The message has no field for the horn's reach, so a big horn goes out as this server's.
  void SendCurrentTransmit(int is_auto_buy, const std::string& speaker_msg, CHAT_CONTENT_TYPE content_type,
                           int speaker_type);
  // Opens the horn popup on the small horn.
  void OpenTransmitPopView();
  bool IsTransmitOpen() const;
  void OpenPrivate(int index);
  bool IsPrivateOpen() const;
  void OpenFace();
  void CloseFace();
  void OpenItem();
  void CloseItem();
  ChatItemView& GetItemView() { return *item_view_; }
  ChatFaceView& GetFaceView() { return *face_view_; }
  // The box that pickers write into: the horn popup's while it is open, else the chat window's; null before
  // either is built.
  EditBox* GetEditTextByCurPanel() const;
  // Appends "[name]" to the box being written and keeps the item as a pending link, within the limit of item
  // links per message; false when refused or without a box.
  bool InsertItemLink(const ItemRecord& record, const std::string& name);
  // A client-made system line at a time (seconds since the epoch, shown in local time).
  void AddSystemMsg(const std::string& content, double time);

  int GetChatIndex() const { return chat_index_; }
  void SetChatIndex(int index) { chat_index_ = index; }

 private:
  void OnChannelChat(const SCChannelChatAck& message);
  void OnSystemMsg(const SCSystemTipsMsg& message);
  void OnPrivateChat(const SCPrivateChat& message);
  void OnSurplusHornCount(const SCSurplusHornCount& message);
  void OnVipFaceBroadcast(const SCVipFaceBroadcast& message);
  void OnMonsterNearBroadcast(const SCMonsterNearBroadcast& message);

  // Keeps the line, tells the main screen and the chat window and fires CHAT_CHANGE.
  void Keep(ChatLine line);

  // The chat's part of the item operations: the show button of an item's detail window.
  class Operations final : public ItemOperationChain {
   public:
    explicit Operations(ChatCtrl& owner) : owner_(owner) {}
    bool InsertItemLink(const ItemRecord& record, const std::string& name, bool /*from_bag*/) override {
      return owner_.InsertItemLink(record, name);
    }

   private:
    ChatCtrl& owner_;
    Binding binding_{*this};
  };

  std::unique_ptr<ChatFilter> filter_;
  std::unique_ptr<ChatData> data_;
  std::unique_ptr<ChatRecordMgr> record_mgr_;  // Outlives the windows, whose bubbles hold voice messages.
  std::unique_ptr<ChatView> view_;
  std::unique_ptr<ChannelSelectView> channel_select_;
  std::unique_ptr<ChatFaceView> face_view_;
  std::unique_ptr<ChatItemView> item_view_;
  std::unique_ptr<GmView> gm_view_;  // The game master's panel, which the head bar opens.
  int chat_index_ = 1;
  ChatPort::Binding binding_{*this};
  Operations operations_{*this};
};

}  // namespace ostrel
