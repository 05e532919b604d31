/*
 * Draws one slot from its RoleSlot, either as the offer to create a role or with the role's
 * portrait, name and level.
 */
#include "client/game/login/views/CSRoleSelectViewRender.h"

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {

void CSRoleSelectViewRender::OnFlush() {
  const RoleSlot* slot = Data();
  if (slot == nullptr) return;
  // Exactly one of the two is visible, and both are set on each flush, so nothing remains from
  // data shown before.
  ui.Get("img_create_role").setVisible(!slot->role);
  ui.Get("layout_role_info").setVisible(slot->role.has_value());
  if (!slot->role) return;

  const RoleListEntry& role = *slot->role;
  ui.Get("img_select_effect").setVisible(slot->is_selected);
  ui.Image("img_select_role")
      .loadTexture(ResPath::GetRoleCreate(fmt::format("prof_{}", static_cast<int>(role.prof))));
  ui.Text("lab_role_name").setString(role.role_name);
  ui.Text("lab_role_lv")
      .setString(Language::Format("Common", "LoginRoleLvLab", role.cycle_level, role.level));
}

}  // namespace ostrel
