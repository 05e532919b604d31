/*
 * Places a horizontal list over a placeholder: Create fixes the centre, the height and the
 * greatest width, and SetAwards resizes the view to its entries before filling it.
 */
#include "client/game/operatetwo/OperateActTwoCell.h"

#include <algorithm>

#include "client/game/eventkit/AwardEntry.h"
#include "engine/widgets/XListView.h"

namespace ostrel {

void OperateActTwoCellRow::Create(Node& parent, const UiConfig& place, double gap) {
  // A second call changes nothing, and after an empty place SetAwards does nothing either.
  if (list_ || !place) return;
  list_.emplace();
  gap_ = gap;
  centre_x_ = place->x + place->w / 2;
  height_ = place->h;
  width_ = place->w;
  const auto view = list_->Create(centre_x_, place->y + place->h / 2, place->w, place->h,
                                  {.direction = ScrollDir::Horizontal, .bounce = true});
  list_->SetItemsInterval(gap);
  parent.addChild(view, 10);
}

void OperateActTwoCellRow::SetAwards(const std::vector<Json>& entries) {
  if (!list_) return;
  // The row is as wide as its cells, centred on its place.
  const double count = static_cast<double>(entries.size());
  XListView& view = *list_->GetView();
  // Three cells take 3 * SIZE + 2 * gap, cut to the placeholder's width; the max keeps an empty
  // list from counting a negative gap.
  view.setContentSize({std::min(width_, count * BaseCell::SIZE + std::max(count - 1, 0.0) * gap_), height_});
  view.setPositionX(centre_x_);
  list_->ListView::SetDataList(AwardEntry::ForCells(entries));
}

}  // namespace ostrel
