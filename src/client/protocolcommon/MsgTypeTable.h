#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/protocolcommon/MessageInfo.h"

namespace ostrel {

// A pointer for each message type, null until it is set. Every arriving message is looked up in one, so it is
// indexed by system and command rather than hashed.
template <class Pointer>
class MsgTypeTable {
 public:
  Pointer Get(uint16_t msg_type) const {
    const std::vector<Pointer>& commands = systems_[SysIdOf(msg_type)];
    const size_t cmd_id = CmdIdOf(msg_type);
    return cmd_id < commands.size() ? commands[cmd_id] : nullptr;
  }

  void Set(uint16_t msg_type, Pointer pointer) {
    std::vector<Pointer>& commands = systems_[SysIdOf(msg_type)];
    const size_t cmd_id = CmdIdOf(msg_type);
    if (cmd_id >= commands.size()) commands.resize(cmd_id + 1);
    commands[cmd_id] = std::move(pointer);
  }

 private:
  std::array<std::vector<Pointer>, UINT8_MAX + 1> systems_;
};

}  // namespace ostrel
