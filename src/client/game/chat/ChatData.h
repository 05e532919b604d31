#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ports/ChatPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The chat's memory: one history per channel, the recent names, the send cooldowns, the links the player has
// picked into an input box, the horns left.
class ChatData : public Singleton<ChatData> {
 public:
  static constexpr size_t MAX_CHANNEL_MSG_NUM = 100;
  static constexpr size_t MAX_PRESERVE_MSG_NUM = 100;
  static constexpr size_t MAX_TRANSMIT_MSG_NUM = 10;
  static constexpr int CHAT_EDIT_MAX = 60;  // Font units of an input box.
  static constexpr int CHAT_POS_MAX = 1;
  static constexpr int CHAT_ITEM_MAX = 3;
  static constexpr int CHAT_FACE_MAX = 5;
  static constexpr size_t MAX_RECENT_NAMES = 15;
  static constexpr double CD_SECONDS = 10;

  struct Channel {
    double cd_end_time = 0;
    bool is_pingbi = false;
    int unread_num = 0;
    std::deque<ChatLine> msg_list;  // Oldest first.
  };

  // What one picked link stands for in the typed text, and its mark.
  struct PendingLink {
    std::string text;  // As the player sees it: "/05", "[name]", "map(x,y)".
    std::string mark;  // As it is sent.
  };

  // One horn for the chat window's horn marquee.
  struct TransmitInfo {
    int speaker_type = 0;  // A SPEAKER_TYPE.
    int server_id = 0;     // The sender's server, shown for a cross-server horn.
    std::string username;
    std::string content;
  };

  // A private conversation with one partner, as the per-partner panel shows it.
  struct PrivateObj {
    uint32_t role_id = 0;
    std::string username;
    int sex = 0;
    int camp = 0;
    int prof = 0;
    int level = 0;
    int vip_level = 0;
    int authority_type = 0;
    int unread_num = 0;
    std::deque<ChatLine> msg_list;
  };
  using PrivateObjList = std::vector<std::unique_ptr<PrivateObj>>;

  ChatData();
  ~ChatData() = default;

  Channel* GetChannel(int channel_type);
  const Channel* GetChannel(int channel_type) const;
  uint64_t GetMsgId() { return ++msg_id_; }

  // Numbers the line, keeps it in its channel and in ALL (the horn's excepted) and notes the sender or
  // addressee among the recent names. `my_name` is the player's role name.
  void AddChannelMsg(ChatLine& msg_info, std::string_view my_name);
  // Appends; the oldest line when the channel then holds more than its cap.
  static std::optional<ChatLine> InsertMsgToChannel(Channel& channel, const ChatLine& msg_info);
  void AddNearChatRole(const std::string& name, int channel);
  const std::vector<std::string>& GetChatRoleList(int channel) const;

  bool IsPingBiChannel(int channel_type) const;
  void SetPingBiChannel(int channel_type, bool is_pingbi);
  double SetChannelCdEndTime(int channel_type, double now);
  double GetChannelCdEndTime(int channel_type) const;
  bool GetChannelCdIsEnd(int channel_type, double now) const;

  // Keeps a copy; past MAX_TRANSMIT_MSG_NUM the oldest goes.
  void AddTransmitInfo(const TransmitInfo& transmit_info);
  // The oldest horn, taken off the queue; nothing when it is empty.
  std::optional<TransmitInfo> PopTransmit();

  // Private conversations keep their place (and their message list its address) until they are removed.
  PrivateObj& CreatePrivateObj(PrivateObj obj);
  PrivateObj* GetPrivateObjByName(std::string_view name);
  const PrivateObjList& GetPrivateObjList() const { return private_objs_; }
  // From 1; an index without a conversation is ignored.
  void RemovePrivateObj(int index);
  // Private messages not yet read, oldest first; the partner's leave when the conversation is shown.
  void AddUnreadPrivate(const ChatLine& line) { unread_private_.push_back(line); }
  const std::vector<ChatLine>& GetUnreadPrivateList() const { return unread_private_; }
  void RemoveUnreadPrivate(std::string_view partner_name);

  void SetSurplusHorn(uint32_t count) { surplus_horn_ = count; }
  uint32_t GetSurplusHorn() const { return surplus_horn_; }

  // Links picked into an input box.
  void InsertFaceTab(std::string_view face_id);
  void InsertItemTab(std::string_view color, std::string_view name, const std::array<int64_t, 16>& fields);
  void InsertPointTab(std::string_view map_name, int point_x, int point_y, int scene_id);
  void ClearInput();
  const std::vector<PendingLink>& PendingOf(int kind) const;

  // The text as it is sent: braces the player typed become parentheses, blanks around it go, and the
  // picked links and typed faces become marks.
  std::string FormattingMsg(std::string_view msg) const;
  std::string CheckFaceAndItem(std::string msg) const;
  // How many links of a kind (1 positions, 2 items, 3 faces) the text still shows; drops picked links whose
  // text the player deleted.
  int ExamineListByEditText(std::string_view msg, int n);
  // Whether the text may take one more link of kind n (0: whether it keeps within every limit). Reminds the
  // player of each limit that is passed.
  bool ExamineEditText(std::string_view msg, int n);

  // The set bits of a tip type, highest first.
  static std::vector<int> FormattingMsgType(int msg_type);
  // The fields of a mark text without its braces: the mark name first.
  static std::vector<std::string> GetSplitData(std::string_view value);

 private:
  std::map<int, Channel> channels_;
  std::map<int, std::vector<std::string>> recent_names_;
  uint64_t msg_id_ = 0;
  uint32_t surplus_horn_ = 0;
  std::deque<TransmitInfo> transmit_list_;
  std::array<std::vector<PendingLink>, 3> pending_;  // Positions, items, faces.
  PrivateObjList private_objs_;
  std::vector<ChatLine> unread_private_;
};

}  // namespace ostrel
