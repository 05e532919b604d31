/*
 * Lays item renders out as a grid inside a scroll view and turns clicks into a single selection.
 * Create stores the line settings that RefreshPosition later works from, and each refresh of the
 * items runs RefreshPosition again. A click passes the gate, then the selection, then the
 * callback.
 */
#include "client/gameui/widgets/GridScroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/gameui/XUI.h"

namespace ostrel {

std::shared_ptr<XScrollView> GridScroll::Create(double x, double y, double w, double h, int line_count,
                                                double line_dis, const GridScrollOptions& options) {
  line_count_ = line_count;
  line_dis_ = line_dis;
  ui_config_ = options.ui_config;
  scroll_view_ = XUI::CreateScrollView(x, y, w, h, options.direction);
  scroll_view_->setBounceEnabled(options.bounce);
  return scroll_view_;
}

std::shared_ptr<XScrollView> GridScroll::Create(const UiConfig& placeholder, int line_count, double line_dis,
                                                const GridScrollOptions& options) {
  return Create(placeholder->x, placeholder->y, placeholder->w, placeholder->h, line_count, line_dis,
                options);
}

void GridScroll::RefreshPosition() {
  if (line_count_ <= 0) return;
  const bool is_vertical = scroll_view_->getScrollDirection() == ScrollDir::Vertical;
  Size inner = scroll_view_->getContentSize();
  double& length = is_vertical ? inner.height : inner.width;
  // The content is at least as long as the view. With 5 items, 2 to a line and 55 apart, 3 lines
  // need 165, so a view 170 high keeps 170.
  length = std::max(length, std::ceil(static_cast<double>(GetCount()) / line_count_) * line_dis_);
  const double cell_breadth = (is_vertical ? inner.width : inner.height) / line_count_;

  for (int i = 0; i < GetCount(); ++i) {
    const auto [line, place] = std::div(i, line_count_);
    const double along = line * line_dis_ + line_dis_ / 2;
    const double across = place * cell_breadth + cell_breadth / 2;
    GetItems()[i]->SetPosition(is_vertical ? across : along, inner.height - (is_vertical ? along : across));
  }
  scroll_view_->setInnerContainerSize(inner);
}

void GridScroll::JumpToTop() {
  if (scroll_view_) scroll_view_->jumpToTop();
}

void GridScroll::OnItemCreated(const ItemPtr& item) {
  item->GetView()->setAnchorPoint(ANCHOR_CENTER);
  // The item holds this listener, so a shared pointer to itself here would keep it alive.
  item->AddClickEventListener(
      lifetime_.Guard([this, self = std::weak_ptr(item)](BaseRender&) { OnItemClickCallback(self.lock()); }));
}

void GridScroll::OnItemClickCallback(const ItemPtr& item) {
  if (!item) return;
  const auto alive = lifetime_.Watch();
  if (const auto gate = can_click_item_; gate && !gate()) return;
  // The gate may have destroyed the grid or dropped the item, so alive is tested before any member
  // is read.
  if (alive.expired() || std::ranges::count(GetItems(), item) == 0 || !MoveSelection(item)) return;
  if (const SelectCallback callback = select_callback_) callback(item.get());
}

}  // namespace ostrel
