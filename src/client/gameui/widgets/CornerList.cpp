/*
 * Creates the list's view from the two layouts and adds it to the page by its lower-left corner;
 * without a view, the page stays unchanged.
 */
#include "client/gameui/widgets/CornerList.h"

#include "client/gameui/widgets/ListView.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"

namespace ostrel {

void AddCornerList(XLayout& page, ListView& list, const UiConfig& area, const UiConfig& row) {
  const auto view = list.CreateView(area, {.ui_config = row});
  if (!view) return;
  view->setAnchorPoint(0, 0);
  view->setPosition(area->x, area->y);
  page.addChild(view);
}

}  // namespace ostrel
