#pragma once

#include <optional>

#include "client/gameui/UiNodes.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class Node;

// A horizontal strip of item cells at a layout placeholder: margin 2, no gap, centred in height. It is added
// to `parent`; without a placeholder the list is made without a widget.
void CreateCellStrip(std::optional<ListView>& strip, const UiConfig& place, Node& parent);

}  // namespace ostrel
