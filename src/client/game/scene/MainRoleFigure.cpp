/*
 * Answers requests for the main role's figure from the scene: the look is read from the live role
 * object at each call, and the name board comes from BoardFactory.
 */
#include "client/game/scene/MainRoleFigure.h"

#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/gameui/board/BoardFactory.h"

namespace ostrel {

std::optional<RoleLook> MainRoleFigure::GetMainRole() const {
  const MainRole* role = scene_.GetMainRole();
  // A resource id of 0 counts as no body, so callers must handle an empty result.
  if (role == nullptr || role->GetRoleResId() == 0) return std::nullopt;
  return RoleLook{.vo = RoleCard::Of(role->GetRoleVo()),
                  .role_res_id = role->GetRoleResId(),
                  .wuqi_res_id = role->GetWuQiResId(),
                  .chibang_res_id = role->GetChiBangResId(),
                  .douli_res_id = role->GetDouliResId(),
                  .mount_res_id = role->GetMountResId(),
                  .god_equip_res_id = role->GetGodEquipResId()};
}

std::unique_ptr<RoleFigurePort::NameBoard> MainRoleFigure::CreateRoleNameBoard() {
  return BoardFactory::CreateFigureNameBoard();
}

}  // namespace ostrel
