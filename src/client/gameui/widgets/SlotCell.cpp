/*
 * Gives a cell its position and background, then adds its view to the parent's children.
 */
#include "client/gameui/widgets/SlotCell.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

void PlaceSlotCell(BaseCell& cell, Node& parent, const UiConfig& where) {
  cell.SetPosition(where->x, where->y);
  cell.SetCellBg(ResPath::GetCommon("cell_unopen"));
  parent.addChild(cell.GetView());
}

}  // namespace ostrel
