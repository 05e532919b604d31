/*
 * Keeps a row of item renders in step with a list of records and with the widget that shows them.
 * SetDataList hands the new records to the items that exist, then RefreshItems adds or removes
 * items a batch at a time, with a timer between batches. Events from the widget enter through
 * ListEventCallback, which selects or scrolls before passing them on. items_ and the widget's
 * children must keep the same order, as positions are used for both. Calls that can run outside
 * code are followed by a lifetime check before members are touched again.
 */
#include "client/gameui/widgets/ListView.h"

#include <algorithm>
#include <cmath>

#include "client/gameui/XUI.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr double BATCH_INTERVAL = 0.1;

}  // namespace

ListView::ListView() : ListView(&ListOf<GridCell>::MakeItem) {}

std::shared_ptr<XListView> ListView::Create(double x, double y, double w, double h,
                                            const ListOptions& options) {
  if (list_view_) return nullptr;
  size_ = {w, h};
  ui_config_ = options.ui_config;
  list_view_ = XUI::CreateListView(x, y, w, h, options.direction);
  list_view_->setGravity(options.gravity);
  list_view_->setBounceEnabled(options.bounce);
  list_view_->addListEventListener(
      lifetime_.Guard([this](XListView& sender, XuiListEventType type, int index) {
        ListEventCallback(sender, type, index);
      }));
  return list_view_;
}

std::shared_ptr<XListView> ListView::CreateView(const UiConfig& placeholder, const ListOptions& options) {
  if (!placeholder) return nullptr;
  return Create(placeholder->x, placeholder->y, placeholder->w, placeholder->h, options);
}

std::shared_ptr<XListView> ListView::CreateViewInBox(const UiConfig& placeholder,
                                                     const ListOptions& options) {
  if (!placeholder) return nullptr;
  // Create takes a centre, so half the box is added: a corner at (100, 50) with a box of 200 by 80
  // gives (200, 90).
  return Create(placeholder->x + placeholder->w / 2, placeholder->y + placeholder->h / 2, placeholder->w,
                placeholder->h, options);
}

void ListView::SetDataList(std::vector<AnyValue> data_list) {
  jump_top_index_.reset();
  data_list_ = std::move(data_list);
  // If a batch is already waiting, RefreshItems returns at once, and the waiting batch counts the
  // new records when it runs.
  if (GiveRecords(1, GetCount())) RefreshItems();
}

void ListView::RefreshCurItems() {
  GiveRecords(1, GetCount());
}

void ListView::RefreshItems() {
  if (!list_view_ || batch_timer_.IsActive()) return;
  const int count = GetCount();
  const int missing = CountWantedItems() - count;
  // With 50 records, no items and batches of 20, successive calls reach 20, 40 and 50. A surplus
  // is clamped the same way, to at most 20 removals.
  const int new_count = count + std::clamp(missing, -delay_create_count_, delay_create_count_);
  while (GetCount() > new_count) RemoveAt(GetCount());
  while (GetCount() < new_count) AppendNewItem();

  // The next batch is arranged before GiveRecords, because that call may destroy the list.
  if (std::abs(missing) > delay_create_count_) {
    batch_timer_ = GlobalTimerQuest->AddDelayTimer([this] { RefreshItems(); }, BATCH_INTERVAL);
  } else if (fresh_view_end_callback) {
    list_view_->runAction(CallFunc::create(lifetime_.Guard(fresh_view_end_callback)));
  }
  // After a removal the range is empty, so no item gets a record, yet the data callback still
  // runs.
  if (!GiveRecords(count + 1, new_count)) return;
  if (const auto callback = fresh_data_end_callback) callback();
}

void ListView::SetDelayCreateCount(int count) {
  // At least 1, so that each batch makes progress and the clamp in RefreshItems has its bounds in
  // order.
  delay_create_count_ = std::max(count, 1);
}

void ListView::AddItemAt(ItemPtr item, int index) {
  if (!item || !list_view_) return;
  // Out-of-range positions go to the nearest end: with 3 items, index 9 becomes 4, which is native
  // position 3, an append.
  const int position = std::clamp(index, 1, GetCount() + 1) - 1;
  list_view_->insertItem(item->GetView(), position);
  items_.insert(items_.begin() + position, std::move(item));
}

void ListView::RemoveAt(int index) {
  // An index outside the list, such as the -1 that GetItemIndex gives for a stranger, yields null
  // and removes nothing. The local pointer keeps the item alive until both removals are done.
  const ItemPtr item = ShareItemAt(index);
  if (!item) return;
  if (item == cur_select_item_) cur_select_item_.reset();
  items_.erase(items_.begin() + index - 1);
  list_view_->removeItemByIndex(index - 1);
}

void ListView::RemoveAllItem() {
  cur_select_item_.reset();
  items_.clear();
  if (list_view_) list_view_->removeAllItems();
}

void ListView::MoveFrontToLast() {
  if (GetCount() < 2) return;
  // Items A, B, C become B, C, A. The records stay put and the items keep their old indexes until
  // records are next given out.
  std::ranges::rotate(items_, items_.begin() + 1);
  list_view_->pushBackItem(items_.back()->GetView());
}

int ListView::GetItemIndex(const BaseRender* item) const {
  const auto found = std::ranges::find_if(items_, [&](const ItemPtr& held) { return held.get() == item; });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin()) + 1;
}

void ListView::SelectIndex(int index) {
  const auto alive = lifetime_.Watch();
  ChangeToIndex(index);
  if (alive.expired()) return;
  // Held here so that the item outlives a callback that removes it. It is null when the index has
  // no item, and the callback still hears of that.
  const ItemPtr item = cur_select_item_;
  if (const SelectCallback callback = select_callback_) callback(item.get(), index);
}

void ListView::SetSelectItem(const BaseRender* item) {
  const ItemPtr next = ShareItemAt(GetItemIndex(item));
  // The new selection is stored before either SetSelect runs, and from here on only locals are
  // used, so those calls may change the list.
  const ItemPtr previous = std::exchange(cur_select_item_, next);
  if (previous && previous != next) previous->SetSelect(false);
  // Also the item already held: a new record may have ended its selection.
  if (next) next->SetSelect(true);
}

int ListView::GetSelectIndex() const {
  return list_view_ ? list_view_->getCurIndex() + 1 : 0;
}

void ListView::SetMargin(double margin) {
  if (list_view_) list_view_->setMargin(margin);
}

void ListView::SetItemsInterval(double interval) {
  if (list_view_) list_view_->setItemsInterval(interval);
}

void ListView::SetGravity(ListViewGravity gravity) {
  if (list_view_) list_view_->setGravity(gravity);
}

void ListView::JumpToTop(bool need_refresh) {
  const auto view = list_view_;  // The layout's listener may destroy the list.
  if (!view) return;
  if (need_refresh) view->refreshView();
  view->jumpToTop();
}

void ListView::SetJumpDirection(std::optional<JumpDirection> direction) {
  jump_direction_ = direction;
  AutoJump();
}

void ListView::SetSelectItemToTop(int index) {
  if (index < 1 || items_.empty()) return;
  // Remembered before the item is looked up: if a later batch has yet to make it, AutoJump tries
  // again when the widget is laid out.
  jump_top_index_ = index;
  const NodePtr node = list_view_->getItem(index - 1);
  if (!node) return;
  const double item_top = node->getPositionY() + node->getContentSize().height / 2;
  const double space_above = index == 1 ? list_view_->getMargin() : list_view_->getItemsInterval() / 2;
  // In a view 300 high, an item whose top is at 480 with 5 above it needs 300 - 480 - 5 = -185,
  // which puts its top at 295. The cap of 0 applies when the item lies too near the bottom to
  // reach the top.
  list_view_->jumpToPosition(
      {list_view_->getInnerPosition().x, std::min(size_.height - item_top - space_above, 0.0)});
}

void ListView::AutoJump() {
  // A remembered item takes precedence over the edge set by SetJumpDirection.
  if (jump_top_index_) return SetSelectItemToTop(*jump_top_index_);
  if (!list_view_ || !jump_direction_) return;
  switch (*jump_direction_) {
    case Top:
      return list_view_->jumpToTop();
    case Right:
      return list_view_->jumpToRight();
    case Bottom:
      return list_view_->jumpToBottom();
    case Left:
      return list_view_->jumpToLeft();
  }
}

ListView::ItemPtr ListView::ShareItemAt(int index) const {
  return index >= 1 && index <= GetCount() ? items_[index - 1] : nullptr;
}

int ListView::CountWantedItems() const {
  const int records = static_cast<int>(data_list_.size());
  if (!is_auto_supply_ || !ui_config_ || !(ui_config_->h > 0)) return records;
  // Rounded up so that the rows cover the height: 300 with rows of 70 gives 5. Three records then
  // get 5 items, the last two with empty values, while 8 records still get 8.
  return std::max(records, ToInt(std::ceil(size_.height / ui_config_->h)).value_or(0));
}

void ListView::AppendNewItem() {
  // Needs list_view_, which RefreshItems has checked. The item joins the list without a record;
  // GiveRecords supplies that once the whole batch exists.
  ItemPtr item = item_render_(size_.width, size_.height, *list_view_);
  item->SetIsUseStepCalc(is_use_step_calc_);
  if (ui_config_) item->SetUiConfig(ui_config_);
  AddItem(std::move(item));
}

// An item that refreshes at once may change the list or destroy it; the answer is whether it still exists.
bool ListView::GiveRecords(int first, int last) {
  const auto alive = lifetime_.Watch();
  for (int step = 0; step <= last - first; ++step) {
    const int index = refresh_is_asc_ ? first + step : last - step;
    // Looked up anew at each step, since the SetData before may have changed the list. Sharing it
    // keeps the item alive through its own SetData.
    const ItemPtr item = ShareItemAt(index);
    if (!item) continue;
    item->SetIndex(index);
    item->SetData(index <= std::ssize(data_list_) ? data_list_[index - 1] : AnyValue());
    if (alive.expired()) return false;
  }
  return true;
}

void ListView::ListEventCallback(XListView& sender, XuiListEventType type, int native_index) {
  const auto alive = lifetime_.Watch();
  if (type == XuiListEventType::Ended) SelectIndex(native_index + 1);
  if (type == XuiListEventType::Refresh) AutoJump();
  if (alive.expired()) return;
  // Looked up after the selection and the jump, so an item that their callbacks removed is not
  // told of the event.
  if (const ItemPtr item = ShareItemAt(native_index + 1)) item->OnListEvent(type);
  if (alive.expired()) return;
  if (const auto listener = list_event_call_) listener(sender, type, native_index);
}

}  // namespace ostrel
