#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "protocolcommon/MessageInfo.h"

namespace ostrel {

// A value for each message type (a pointer, or a small record of them), empty (`Entry{}`) until it is set.
// Every arriving message is looked up in one, so it is indexed by system and command rather than hashed.
template <class Entry>
class MsgTypeTable {
 public:
  Entry Get(uint16_t msg_type) const {
    const std::vector<Entry>& commands = systems_[SysIdOf(msg_type)];
    const size_t cmd_id = CmdIdOf(msg_type);
    return cmd_id < commands.size() ? commands[cmd_id] : Entry{};
  }

  void Set(uint16_t msg_type, Entry entry) {
    std::vector<Entry>& commands = systems_[SysIdOf(msg_type)];
    const size_t cmd_id = CmdIdOf(msg_type);
    if (cmd_id >= commands.size()) commands.resize(cmd_id + 1);
    commands[cmd_id] = std::move(entry);
  }

 private:
  std::array<std::vector<Entry>, UINT8_MAX + 1> systems_;
};

}  // namespace ostrel
