#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 9: chat lines, server tips and big emotes. A line's `content` is another player's text: link marks
// for TEXT, a file name for AUDIO. It must be checked before it becomes markup, a path or a URL.
namespace ostrel {

namespace CHANNEL_TYPE {
inline constexpr int PRIVATE = 0;
inline constexpr int NEAR = 1;
inline constexpr int SPEAKER = 2;  // The horn.
inline constexpr int GUILD = 3;
inline constexpr int TEAM = 4;
inline constexpr int BIGTEAM = 5;
inline constexpr int SCENE = 6;
inline constexpr int TIPMSG = 7;
inline constexpr int CAMP = 8;
inline constexpr int SYSTEM = 9;
inline constexpr int WORLD = 10;
inline constexpr int HELP = 11;
inline constexpr int SELL = 12;
inline constexpr int FRIEND = 13;
inline constexpr int ALL = 100;  // This and CROSS are the client's own and never travel.
inline constexpr int CROSS = 9999;
}  // namespace CHANNEL_TYPE

// The level a role needs to speak on a channel (the table CHANNEL_LV): the game server refuses a line of a
// role below it, and the chat input names it in its hint. The client's own channels need none.
constexpr int ChannelLv(int channel_type) {
  switch (channel_type) {
    case CHANNEL_TYPE::PRIVATE:
    case CHANNEL_TYPE::FRIEND:
      return 60;
    case CHANNEL_TYPE::NEAR:
      return 65;
    case CHANNEL_TYPE::SPEAKER:
      return 55;
    case CHANNEL_TYPE::GUILD:
      return 70;
    case CHANNEL_TYPE::SCENE:
    case CHANNEL_TYPE::CAMP:
    case CHANNEL_TYPE::WORLD:
      return 80;
    case CHANNEL_TYPE::ALL:
      return 0;
    default:
      return 50;
  }
}

enum class CHAT_CONTENT_TYPE : uint8_t { TEXT, AUDIO };

// Which players a horn reaches.
namespace SPEAKER_TYPE {
inline constexpr int SPEAKER_TYPE_LOCAL = 0;  // This server's: the small horn.
inline constexpr int SPEAKER_TYPE_CROSS = 1;  // Every connected server's: the big horn.
}  // namespace SPEAKER_TYPE

// The bits that say where a server tip is shown. Any other bit means the system channel.
namespace tagTipmsgType {
inline constexpr int ttInvalidTmType = -1;
inline constexpr int ttTipmsgWindow = 1;  // A floating label.
inline constexpr int ttScreenCenter = 2;
inline constexpr int ttBroadcast = 8;       // The marquee, as hearsay.
inline constexpr int ttMessage = 16;        // The system channel.
inline constexpr int ttChatWindow = 128;    // The same.
inline constexpr int ttFlyTip = 256;        // A floating text at the top right.
inline constexpr int ttPlatformMsg = 1024;  // The marquee, as the operator's word.
}  // namespace tagTipmsgType

// Sends a line to a channel.
struct CSChatReq : ClientMessage<CSChatReq, 9, 1> {
  uint8_t channel_type = 0;  // A CHANNEL_TYPE.
  std::string content;
  CHAT_CONTENT_TYPE content_type{};
  uint32_t identifying_code = 1;

  template <class IO>
  void Fields(IO& io) {
    io(channel_type, content, content_type, identifying_code);
  }
};

// A line of a channel. What the channel does not carry about the sender is 0.
struct SCChannelChatAck : ServerMessage<SCChannelChatAck, 9, 1> {
  uint8_t channel_type = 0;  // A CHANNEL_TYPE.
  std::string name;
  std::string content;
  uint8_t sex = 0;
  uint8_t flag = 0;
  uint8_t vip_grade = 0;    // Not on SYSTEM and HELP.
  uint8_t zhuansheng = 0;   // Reincarnations; not on HELP.
  uint8_t fengshen_lv = 0;  // The apotheosis level; only on SYSTEM.
  uint8_t camp_id = 0;      // This and the camp office only on HELP.
  uint8_t camp_occupation = 0;
  uint8_t sbk_occupation = 0;  // The office in the castle war.
  CHAT_CONTENT_TYPE content_type{};
  uint32_t identifying_code = 0;  // Only on SYSTEM and HELP.

  template <class IO>
  void Fields(IO& io) {
    io.Reset(*this);
    io(channel_type, name, content, sex, flag);
    if (channel_type == CHANNEL_TYPE::SYSTEM) {
      io(zhuansheng, fengshen_lv, sbk_occupation, content_type, identifying_code);
    } else if (channel_type == CHANNEL_TYPE::HELP) {
      io(camp_id, camp_occupation, sbk_occupation, content_type, identifying_code);
    } else {
      io(vip_grade, zhuansheng, sbk_occupation, content_type);
    }
  }
};

// Sends a line to one player.
struct CSPrivateChatReq : ClientMessage<CSPrivateChatReq, 9, 2> {
  std::string target_name;
  std::string content;
  CHAT_CONTENT_TYPE content_type{};
  uint32_t identifying_code = 1;

  template <class IO>
  void Fields(IO& io) {
    io(target_name, content, content_type, identifying_code);
  }
};

// A tip from the server.
struct SCSystemTipsMsg : ServerMessage<SCSystemTipsMsg, 9, 2> {
  uint16_t tips_type = 0;  // Bits of tagTipmsgType.
  std::string content;

  template <class IO>
  void Fields(IO& io) {
    io(tips_type, content);
  }
};

// Publishes a game master's notice.
struct CSGMNoticeReq : ClientMessage<CSGMNoticeReq, 9, 3> {
  std::string content;
  int32_t size = 0;

  template <class IO>
  void Fields(IO& io) {
    io(content, size);
  }
};

// A line from one player.
struct SCPrivateChat : ServerMessage<SCPrivateChat, 9, 3> {
  std::string name;
  std::string content;
  uint8_t sex = 0;
  uint8_t flag = 0;
  uint8_t vip_grade = 0;
  uint8_t zhuansheng = 0;  // Reincarnations.
  uint8_t is_mingrentang = 0;
  CHAT_CONTENT_TYPE content_type{};

  template <class IO>
  void Fields(IO& io) {
    io(name, content, sex, flag, vip_grade, zhuansheng, is_mingrentang, content_type);
  }
};

// Shows a big emote over the role's head.
struct CSVipFaceReq : ClientMessage<CSVipFaceReq, 9, 4> {
  uint8_t vip_face_groud = 0;  // The group; the client sends 1.
  uint8_t vip_face_id = 0;     // 1 to 34.

  template <class IO>
  void Fields(IO& io) {
    io(vip_face_groud, vip_face_id);
  }
};

// A monster nearby says something.
struct SCMonsterNearBroadcast : ServerMessage<SCMonsterNearBroadcast, 9, 4> {
  int64_t obj_id = 0;
  std::string content;
  uint8_t show_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, content, show_type);
  }
};

// Sends a player's suggestion.
struct CSGameProposalReq : ClientMessage<CSGameProposalReq, 9, 5> {
  uint8_t proposal_type = 0;
  std::string title;
  std::string content;

  template <class IO>
  void Fields(IO& io) {
    io(proposal_type, title, content);
  }
};

// A horn line with the horn the player chose: the small horn of this server or the big one of every
// connected server. The server spends that horn's item, else one of the horns left.
struct CSSpeakerChatReq : ClientMessage<CSSpeakerChatReq, 9, 6> {
  uint8_t speaker_type = 0;  // A SPEAKER_TYPE.
  std::string content;
  CHAT_CONTENT_TYPE content_type{};

  template <class IO>
  void Fields(IO& io) {
    io(speaker_type, content, content_type);
  }
};

// A role shows a big emote.
struct SCVipFaceBroadcast : ServerMessage<SCVipFaceBroadcast, 9, 6> {
  int64_t obj_id = 0;
  uint8_t face_groud = 0;
  uint8_t face_id = 0;
  std::string name;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, face_groud, face_id, name);
  }
};

// The result of a suggestion.
struct SCGameProposalResult : ServerMessage<SCGameProposalResult, 9, 7> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// The horn lines that the player has left.
struct SCSurplusHornCount : ServerMessage<SCSurplusHornCount, 9, 8> {
  uint32_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(count);
  }
};

using ChatMessages =
    MessageList<CSChatReq, SCChannelChatAck, CSPrivateChatReq, SCSystemTipsMsg, CSGMNoticeReq, SCPrivateChat,
                CSVipFaceReq, SCMonsterNearBroadcast, CSGameProposalReq, CSSpeakerChatReq, SCVipFaceBroadcast,
                SCGameProposalResult, SCSurplusHornCount>;

}  // namespace ostrel
