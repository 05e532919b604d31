#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// A team as lists show it: its leader and its size.
struct TeamInfo {
  uint8_t is_online = 1;  // Not on the wire.
  uint32_t role_id = 0;
  std::string name;
  uint8_t level = 0;
  uint8_t prof = 0;
  uint8_t sex = 0;
  std::string guild_name;
  uint8_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, name, level, prof, sex, guild_name, count);
  }
};

// Where a teammate is, as the server last told it.
struct TeamPosInfo {
  int32_t role_id = 0;
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t is_out_exp_range = 0;
};

struct TeamMemberInfo {
  uint8_t is_online = 0;
  uint32_t role_id = 0;
  std::string name;
  std::string guild_name;
  uint8_t level = 0;
  uint8_t zhuan = 0;  // The reincarnation level.
  uint8_t prof = 0;
  uint8_t sex = 0;
  uint32_t capacity = 0;     // The combat power.
  bool is_teammate = false;  // Not on the wire: set by the messages about the player's own team.
  uint8_t is_alive = 1;      // Not on the wire: 0 while the member is dead.
  std::optional<TeamPosInfo> pos_info;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(is_online, role_id, name, guild_name, level, zhuan, prof, sex, capacity);
    Skip<uint8_t>(io);
  }
};

}  // namespace ostrel
