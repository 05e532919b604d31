#pragma once

#include "client/ports/NameBoardEntry.h"
#include "client/ports/Port.h"
#include "engine/base/Log.h"

namespace ostrel {

class RoleVo;

// What the players' name and title boards show by the rules of the scene the player stands in: the texts of
// a player's lines, and whether the scene hides titles, guild lines or the names themselves. Unserved, the
// boards show no texts and the name line's request is logged as an error.
class NameBoardPort : public Port<NameBoardPort> {
 public:
  virtual RoleNameBoardText GetRoleNameBoardText(const RoleVo& /*role_vo*/) const {
    ErrorLog("[NameBoardPort] no scene rule gives a player's name board");
    return {};
  }
  virtual NameBoardList GetGuildNameBoardText(const RoleVo& /*role_vo*/) const { return {}; }
  virtual NameBoardList GetPartnerNameBoardText(const RoleVo& /*role_vo*/) const { return {}; }
  virtual NameBoardList GetOfficeNameText(const RoleVo& /*role_vo*/) const { return {}; }

  // The scene hides the players' titles, or their guild lines.
  virtual bool IsMaskRoleTitle() const { return false; }
  virtual bool IsMaskRoleGuild() const { return false; }
  // The scene shows every name as the same word (Language Common.ChangeRoleNameLab1).
  virtual bool IsRoleNameChanged() const { return false; }
};

}  // namespace ostrel
