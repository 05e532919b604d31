/*
 * Picks three names out of a player's combined name text.
 */
#include "protocolcommon/protocol/MainRoleMessages.h"

#include "engine/base/Text.h"

namespace ostrel {

RoleNames RoleNames::Parse(std::string_view all_name) {
  enum Position { NAME = 0, GUILD_NAME = 2, PARTNER_NAME = 5 };
  std::vector<std::string_view> names = SplitText(all_name, "\\");
  // Pads short input with empty views so the indexes below stay valid: a\b\c gives guild c and no
  // partner.
  names.resize(PARTNER_NAME + 1);
  return {std::string(names[NAME]), std::string(names[GUILD_NAME]), std::string(names[PARTNER_NAME])};
}

}  // namespace ostrel
