#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/Identity.h"
#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// One attachment of a mail.
struct MailReward {
  uint8_t type = 0;
  uint16_t id = 0;
  uint32_t count = 0;
  uint8_t quality = 0;
  uint8_t star = 0;
  uint8_t bind = 0;
  std::array<int32_t, 5> smith{};

  template <class IO>
  void Fields(IO& io) {
    io(type, id, count, quality, star, bind, smith);
  }
};

// One mail of the mailbox.
struct MailRecord {
  Identity mail_id;
  uint32_t src_id = 0;
  std::string title;
  std::string content;
  uint32_t create_time = 0;
  uint8_t is_read = 0;
  std::vector<MailReward> reward_list;
  bool is_get_reward = false;  // Not on the wire.
  bool is_has_gift = false;    // Not on the wire: whether the mail came with attachments.

  template <class IO>
  void Fields(IO& io) {
    io(mail_id, src_id, title, content, create_time, is_read);
    List<uint8_t>(io, reward_list);
    if (!io.IsReading()) return;
    is_get_reward = false;
    is_has_gift = !reward_list.empty();
  }
};

}  // namespace ostrel
