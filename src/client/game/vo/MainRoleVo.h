#pragma once

#include <cstdint>
#include <string>

#include "client/protocolcommon/AttrTable.h"

namespace ostrel {

// The record of the player's own role. It is empty until a role enters the game.
struct MainRoleVo {
  // As reports give it: empty while there is no role.
  std::string RoleIdText() const { return role_id != 0 ? std::to_string(role_id) : ""; }

  int64_t obj_id = 0;
  uint32_t role_id = 0;
  int create_server_id = 0;  // Where the role was created; 0 when the server has not said.
  std::string name;
  std::string guild_name;
  std::string partner_name;

  int scene_id = 0;
  std::string scene_name;
  std::string map_name;
  int pos_x = 0;  // In tiles.
  int pos_y = 0;

  AttrTable attr;  // By OBJ_ATTR slot.
};

}  // namespace ostrel
