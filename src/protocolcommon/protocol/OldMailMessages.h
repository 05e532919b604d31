#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"

// System 64, an older mailbox that no feature uses.
namespace ostrel {

// One mail.
struct OldMailRecord {
  uint32_t mail_id = 0;
  uint8_t mail_type = 0;
  uint8_t reward_type = 0;
  uint8_t is_read = 0;
  uint8_t is_get_reward = 0;
  int32_t sender_id = 0;
  std::string title;
  int32_t reward_item = 0;
  ServerUnixTime send_time;
  std::string mail_content_index;  // The type decides which of these two travels.
  std::string mail_content_spare;
  std::string content_desc;

  template <class IO>
  void Fields(IO& io) {
    constexpr uint8_t INDEXED_MAIL = 5;
    io.Reset(*this);
    io(mail_id, mail_type, reward_type, is_read, is_get_reward, sender_id, title, reward_item, send_time);
    io(mail_type == INDEXED_MAIL ? mail_content_index : mail_content_spare, content_desc);
  }
};

// Marks a mail as read.
struct CSReadMailReq : ClientMessage<CSReadMailReq, 64, 1> {
  uint32_t mail_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id);
  }
};

// One mail.
struct SCOldMailInfo : ServerMessage<SCOldMailInfo, 64, 1>, OldMailRecord {
  using OldMailRecord::Fields;
};

// Deletes mails.
struct CSMailDelReq : ClientMessage<CSMailDelReq, 64, 2> {
  std::vector<uint32_t> mail_id_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, mail_id_list);
  }
};

// A mail was deleted.
struct SCMailDelAck : ServerMessage<SCMailDelAck, 64, 2> {
  uint32_t mail_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id);
  }
};

// Takes a mail's reward.
struct CSMailGetRewardReq : ClientMessage<CSMailGetRewardReq, 64, 3> {
  uint32_t mail_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id);
  }
};

// A mail was marked as read.
struct SCMailReadAck : ServerMessage<SCMailReadAck, 64, 3> {
  uint32_t mail_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id);
  }
};

// Asks for every mail.
struct CSAllMailAddReq : ClientMessage<CSAllMailAddReq, 64, 4> {};

// A mail's reward was taken.
struct SCMailGetRewardAck : ServerMessage<SCMailGetRewardAck, 64, 4> {
  uint32_t mail_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id);
  }
};

// Takes the reward of every mail.
struct CSAllMailAcceptReq : ClientMessage<CSAllMailAcceptReq, 64, 5> {};

// Every mail.
struct SCMailLoading : ServerMessage<SCMailLoading, 64, 5> {
  std::vector<OldMailRecord> mail_tab;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, mail_tab);
  }
};

// The marks of one mail.
struct OldMailState {
  uint32_t mail_id = 0;
  uint8_t is_read = 0;
  uint8_t is_get_reward = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mail_id, is_read, is_get_reward);
  }
};

// The mails after every reward was taken.
struct SCGetALLMailReward : ServerMessage<SCGetALLMailReward, 64, 6> {
  std::vector<OldMailState> mail_item_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, mail_item_list);
  }
};

using OldMailMessages =
    MessageList<CSReadMailReq, SCOldMailInfo, CSMailDelReq, SCMailDelAck, CSMailGetRewardReq, SCMailReadAck,
                CSAllMailAddReq, SCMailGetRewardAck, CSAllMailAcceptReq, SCMailLoading, SCGetALLMailReward>;

}  // namespace ostrel
