/*
 * Keeps a column of reusable rows in step with a message history owned by the caller.
 * UpdateContentListView first rotates rows whose lines were dropped, then sets the lock and hands
 * over the history; RefreshRows matches the number of rows and gives each its line. Rows report
 * height changes back, which asks for another layout, and the list's Refresh event then jumps to
 * the newest row unless the list is pressed or locked. items_ and the children of list_view_ must
 * stay in the same order.
 */
#include "client/game/chat/view/ChatListView.h"

#include <algorithm>

#include "client/gameui/XUI.h"
#include "engine/widgets/XListView.h"

namespace ostrel {

ChatListView::~ChatListView() {
  // Revoked first, so that removing the rows can't call OnListEvent on a list being destroyed.
  lifetime_.Revoke();
  RemoveAllItem();
}

void ChatListView::Create(double x, double y, double w, double h) {
  if (list_view_) return;
  width_ = w;
  list_view_ = XUI::CreateListView(x, y, w, h);
  list_view_->setGravity(ListViewGravity::CenterHorizontal);
  list_view_->setBounceEnabled(true);
  list_view_->setMargin(MARGIN);
  list_view_->setItemsInterval(ROW_GAP);
  list_view_->addListEventListener(lifetime_.Guard(
      [this](XListView&, XuiListEventType type, int) { OnListEvent(static_cast<int>(type)); }));
}

void ChatListView::OnListEvent(int type) {
  switch (static_cast<XuiListEventType>(type)) {
    case XuiListEventType::Began:
      is_pressed_ = true;
      break;
    case XuiListEventType::Ended:
    case XuiListEventType::Canceled:
      is_pressed_ = false;
      break;
    case XuiListEventType::Refresh:
      // Rows that draw late change their heights after the refresh that placed them; the list keeps to its
      // newest row through those layouts too, unless the player holds it or it is locked.
      if (!is_pressed_ && !is_suoping_) list_view_->jumpToBottom();
      break;
  }
}

// A null history leaves the present rows in place.
void ChatListView::SetDataList(const std::deque<ChatLine>* data_list) {
  data_list_ = data_list;
  if (data_list_ == nullptr || !list_view_) return;
  RefreshRows();
}

void ChatListView::RefreshRows() {
  const int count = static_cast<int>(data_list_->size());
  while (GetCount() > count) RemoveAt(GetCount());
  while (GetCount() < count) {
    // is_step_ is read here, when a row is made; rows that already exist keep the mode they got.
    items_.push_back(
        std::make_unique<ChatItemRender>(width_, is_step_, [this](ChatItemRender&, bool changed) {
          if (changed) OnItemHeightChange();
        }));
    list_view_->pushBackItem(items_.back()->GetView());
  }
  // From the newest line to the oldest. SetLine refuses a line the row already has, so given_rows_
  // counts only real changes.
  for (int i = count - 1; i >= 0; --i) {
    if (items_[i]->SetLine((*data_list_)[i])) ++given_rows_;
  }
  // A pressed or locked list keeps its scroll position.
  if (is_pressed_ || is_suoping_) return;
  list_view_->refreshView();
}

void ChatListView::SetIsSuoping(bool is_suoping) {
  is_suoping_ = is_suoping;
  is_step_ = !is_suoping;
}

void ChatListView::MoveFrontToLast(int move_count) {
  if (move_count <= 0 || GetCount() <= 1 || GetCount() <= move_count || !list_view_) return;
  for (int moved = 0; moved < move_count; ++moved) {
    // The pointer keeps the row's view alive while it is out of the list.
    const NodePtr view = list_view_->getItem(0);
    list_view_->removeItemByIndex(0);
    list_view_->pushBackItem(view);
  }
  // The rows turn the same way as their views: A B C D moved by 2 becomes C D A B.
  std::rotate(items_.begin(), items_.begin() + move_count, items_.end());
}

void ChatListView::RemoveAt(int index) {
  if (index < 1 || index > GetCount()) return;
  if (list_view_) list_view_->removeItem(items_[index - 1]->GetView());
  items_.erase(items_.begin() + (index - 1));
}

ChatItemRender* ChatListView::GetItemAt(int index) const {
  return index >= 1 && index <= GetCount() ? items_[index - 1].get() : nullptr;
}

void ChatListView::RemoveAllItem() {
  if (list_view_) list_view_->removeAllItems();
  items_.clear();
}

void ChatListView::OnItemHeightChange() {
  if (list_view_) list_view_->requestRefreshView();
}

void ChatListView::UpdateContentListView(ChatListView* list_view, const std::deque<ChatLine>* msg_list,
                                         int unread_num, bool is_change) {
  if (list_view == nullptr || msg_list == nullptr) return;
  const int records = static_cast<int>(msg_list->size());
  // With 48 rows, 50 records and 3 unread, two lines made the list longer and one replaced a
  // dropped line, so one row moves. When all records are unread no row has a line to keep.
  if (unread_num > 0 && unread_num < records) {
    // Of the new lines, (records - rows) lengthened the list and the rest replaced lines dropped from the
    // front: the rows that showed those go to the end, so every surviving row keeps its line.
    list_view->MoveFrontToLast(unread_num - (records - list_view->GetCount()));
  }
  list_view->SetIsSuoping(is_change);
  list_view->SetDataList(msg_list);
  // A locked refresh makes no layout of its own, so the position is shifted here by the last row
  // and its gap: 28 for a row 20 high.
  if (!is_change || list_view->GetCount() < 2 || !list_view->GetView()) return;
  const XListView& view = *list_view->GetView();
  const double shift = list_view->GetItemAt(list_view->GetCount())->GetHeight() + ROW_GAP;
  list_view->GetView()->jumpToPosition({view.getInnerPosition().x, view.getInnerPosition().y - shift});
}

}  // namespace ostrel
