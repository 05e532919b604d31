/*
 * Turns a placeholder into an equipment panel owned by the caller, and fills it from the main
 * role's record when RoleData exists.
 */
#include "client/game/role/view/MainRolePanel.h"

#include "client/game/role/RoleData.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

std::unique_ptr<RoleInfoView> MakeMainRolePanel(const UiNodes& ui, std::string_view placeholder,
                                                std::string_view page) {
  const UiConfig found = ui.FindPh(placeholder);
  if (!found) return nullptr;
  auto panel = std::make_unique<RoleInfoView>();
  panel->CreateViewByUIConfig(found, "equip");
  // A panel without a view is still returned, but it is neither added to the page nor given role
  // data.
  if (const NodePtr& view = panel->GetView()) {
    ui.Layout(page).addChild(view);
    if (RoleData::Instance != nullptr) panel->SetRoleData(RoleData::Instance->role_vo);
  }
  return panel;
}

}  // namespace ostrel
