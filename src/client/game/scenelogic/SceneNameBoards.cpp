/*
 * Forwards name-board questions to the current scene's logic and to the role data. The logic is
 * looked up anew on each call and not kept, so a scene change takes effect at once and no
 * reference to a replaced logic is left behind.
 */
#include "client/game/scenelogic/SceneNameBoards.h"

#include "client/game/role/RoleData.h"
#include "client/game/scenelogic/SceneLogic.h"

namespace ostrel {

RoleNameBoardText SceneNameBoards::GetRoleNameBoardText(const RoleVo& role_vo) const {
  return SceneLogic::Current().GetRoleNameBoardText(role_vo);
}

NameBoardList SceneNameBoards::GetGuildNameBoardText(const RoleVo& role_vo) const {
  return SceneLogic::Current().GetGuildNameBoardText(role_vo);
}

NameBoardList SceneNameBoards::GetPartnerNameBoardText(const RoleVo& role_vo) const {
  return SceneLogic::Current().GetPartnerNameBoardText(role_vo);
}

NameBoardList SceneNameBoards::GetOfficeNameText(const RoleVo& role_vo) const {
  return SceneLogic::Current().GetOfficeNameText(role_vo);
}

bool SceneNameBoards::IsMaskRoleTitle() const {
  return RoleData::IsMaskRoleTitle();
}

bool SceneNameBoards::IsMaskRoleGuild() const {
  return RoleData::IsMaskRoleGuild();
}

// The role data's answer is compared with one value, so a name that is masked but not changed
// gives false here.
bool SceneNameBoards::IsRoleNameChanged() const {
  return RoleData::IsMaskOrChangeRoleName() == RoleData::CHANGE_ROLE_NAME;
}

}  // namespace ostrel
