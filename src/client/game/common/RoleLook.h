#pragma once

#include <string>

#include "protocolcommon/AttrTable.h"

namespace ostrel {

// What a window shows of any role's record: the main role's, a passer-by's, a statue's.
struct RoleCard {
  // From a record with these four fields.
  static RoleCard Of(const auto& vo) { return {vo.name, vo.guild_name, vo.partner_name, AttrTable(vo.attr)}; }

  std::string name = {};
  std::string guild_name = {};
  std::string partner_name = {};
  AttrTable attr = {};
};

// A role and the resource ids of its figure; an id of 0 is none.
struct RoleLook {
  // As the attribute slots have it. No slot names a mount.
  static RoleLook Of(const RoleCard& vo);

  RoleCard vo = {};
  int role_res_id = 0;  // The body.
  int wuqi_res_id = 0;
  int chibang_res_id = 0;
  int douli_res_id = 0;
  int mount_res_id = 0;
  int god_equip_res_id = 0;
};

}  // namespace ostrel
