/*
 * Replacing the records trims or adds renders at the end until both lists have the same length,
 * then hands each render its index and its record. Renders are reused, so a refresh with equal
 * counts makes none. Subclasses finish in OnItemsRefreshed, which runs last and only if the
 * container survived.
 */
#include "client/gameui/widgets/ScrolledRenders.h"

#include "engine/widgets/XLayout.h"

namespace ostrel {

void ScrolledRenders::SetDataList(std::vector<AnyValue> data_list) {
  data_list_ = std::move(data_list);
  RefreshItems();
}

void ScrolledRenders::RefreshItems() {
  if (!scroll_view_) return;
  const bool has_count_changed = items_.size() != data_list_.size();
  while (items_.size() > data_list_.size()) RemoveAt(GetCount());
  while (items_.size() < data_list_.size()) AppendNewItem();

  // A render that refreshes at once may change the records, or destroy the container.
  const auto alive = lifetime_.Watch();
  // With three items, the descending order visits 3, 2, 1.
  for (int count = GetCount(), turn = 0; turn < count; ++turn) {
    const int index = refresh_is_asc_ ? turn + 1 : count - turn;
    // The shared copy keeps the render alive through its own callbacks; it is null once a callback
    // has shortened the list.
    const ItemPtr item = ShareItemAt(index);
    if (!item) continue;
    item->SetIndex(index);
    item->SetData(data_list_[index - 1]);
    if (alive.expired()) return;
  }
  OnItemsRefreshed(has_count_changed);
}

void ScrolledRenders::RemoveAt(int index) {
  const ItemPtr item = ShareItemAt(index);
  if (!item) return;
  if (item == cur_select_item_) cur_select_item_.reset();
  items_.erase(items_.begin() + (index - 1));
  item->GetView()->removeFromParent();
}

ScrolledRenders::ItemPtr ScrolledRenders::ShareItemAt(int index) const {
  return index >= 1 && index <= GetCount() ? items_[index - 1] : nullptr;
}

bool ScrolledRenders::MoveSelection(ItemPtr item) {
  const auto alive = lifetime_.Watch();
  // The new selection is stored first, so a callback from the deselected item already sees it.
  const ItemPtr previous = std::exchange(cur_select_item_, item);
  if (previous && previous != item) previous->SetSelect(false);
  if (item && !alive.expired()) item->SetSelect(true);
  return !alive.expired();
}

void ScrolledRenders::AppendNewItem() {
  const Size size = scroll_view_->getContentSize();
  const ItemPtr item = items_.emplace_back(item_render_(size.width, size.height));
  item->SetIsUseStepCalc(is_use_step_calc_);
  if (ui_config_) item->SetUiConfig(ui_config_);
  scroll_view_->addChild(item->GetView());
  OnItemCreated(item);
}

}  // namespace ostrel
