#pragma once

#include "client/gameui/LayoutNode.h"

namespace ostrel {

class BaseCell;
class Node;

// Puts a window's material or stone slot on `parent` at the placeholder `where`, over the unopened-slot
// background.
void PlaceSlotCell(BaseCell& cell, Node& parent, const UiConfig& where);

}  // namespace ostrel
