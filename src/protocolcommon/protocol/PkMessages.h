#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 24: duels and the attack mode.
namespace ostrel {

// Invites a player to a duel.
struct CSInvitePK : ClientMessage<CSInvitePK, 24, 1> {
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_name);
  }
};

// A player's invitation to a duel.
struct SCPKInvite : ServerMessage<SCPKInvite, 24, 1> {
  std::string name;

  template <class IO>
  void Fields(IO& io) {
    io(name);
  }
};

// Answers an invitation.
struct CSInvitePKReply : ClientMessage<CSInvitePKReply, 24, 2> {
  uint8_t result = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(result, role_name);
  }
};

// A duel begins or ends.
struct SCPKInfo : ServerMessage<SCPKInfo, 24, 2> {
  int64_t obj_id = 0;
  uint8_t begin_or_over = 0;
  int32_t over_time = 0;  // Only when it begins.

  static constexpr uint8_t BEGIN = 1;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, begin_or_over);
    if (begin_or_over == BEGIN) io(over_time);
  }
};

// Sets the role's attack mode.
struct CSSetPKMode : ClientMessage<CSSetPKMode, 24, 3> {
  uint8_t mode = 0;  // One of the attack modes of GameEnum.

  template <class IO>
  void Fields(IO& io) {
    io(mode);
  }
};

// The role's attack mode.
struct SCPKModeChange : ServerMessage<SCPKModeChange, 24, 3> {
  uint8_t mode = 0;

  template <class IO>
  void Fields(IO& io) {
    io(mode);
  }
};

using PkMessages =
    MessageList<CSInvitePK, SCPKInvite, CSInvitePKReply, SCPKInfo, CSSetPKMode, SCPKModeChange>;

}  // namespace ostrel
