/*
 * Shows one effect at a time in a square view, clearing the view before another starts.
 */
#include "client/gameui/board/RoleGodEquipBoard.h"

#include "client/core/RenderUnit.h"
#include "client/gameui/XUI.h"

namespace ostrel {

RoleGodEquipBoard::RoleGodEquipBoard() : view_(XUI::CreateLayout(0, 0, SIZE, SIZE)) {}

void RoleGodEquipBoard::CreateGodEquipEffect(int eff_id) {
  // The children stay, so SetGodEquipEffVisible(true) can bring the last effect back.
  if (eff_id == 0) {
    view_->setVisible(false);
    return;
  }
  view_->removeAllChildren();
  RenderUnit::CreateEffect(eff_id, view_.get(), {.zorder = EFFECT_ZORDER, .position = {}, .on_stop = {}});
  view_->setVisible(true);
}

void RoleGodEquipBoard::SetGodEquipEffVisible(bool is_visible) {
  view_->setVisible(is_visible);
}

}  // namespace ostrel
