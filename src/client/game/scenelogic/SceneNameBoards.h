#pragma once

#include "client/ports/NameBoardPort.h"

namespace ostrel {

// Serves NameBoardPort for as long as it lives: the texts by the current scene's logic (the common logic
// while there is no scene), the masks by the role data's scene tables for the current scene.
class SceneNameBoards final : public NameBoardPort {
 public:
  SceneNameBoards() = default;
  SceneNameBoards(const SceneNameBoards&) = delete;
  SceneNameBoards& operator=(const SceneNameBoards&) = delete;

  RoleNameBoardText GetRoleNameBoardText(const RoleVo& role_vo) const override;
  NameBoardList GetGuildNameBoardText(const RoleVo& role_vo) const override;
  NameBoardList GetPartnerNameBoardText(const RoleVo& role_vo) const override;
  NameBoardList GetOfficeNameText(const RoleVo& role_vo) const override;

  bool IsMaskRoleTitle() const override;
  bool IsMaskRoleGuild() const override;
  bool IsRoleNameChanged() const override;

 private:
  Binding binding_{*this};
};

}  // namespace ostrel
