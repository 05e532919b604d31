#pragma once

#include "client/gameui/LayoutNode.h"

namespace ostrel {

class ListView;
class XLayout;

// Makes `list` over the placeholder `area`, with rows laid out as `row`, and puts it on `page` with its
// lower-left corner at the placeholder's place: for layouts whose list placeholders are given by that corner.
void AddCornerList(XLayout& page, ListView& list, const UiConfig& area, const UiConfig& row);

}  // namespace ostrel
