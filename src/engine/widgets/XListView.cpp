/*
 * Keeps the items in a vector beside the scroll view's children and lines them up along the scroll
 * axis. A change of items, margin, interval, gravity or size sets `needs_refresh_` and asks for an
 * update, so several changes before a tick cost one layout in `refreshView`. Touches become item
 * indexes through `itemAt`, and `current_` holds the item pressed last without keeping it alive.
 */
#include "engine/widgets/XListView.h"

#include <algorithm>

namespace ostrel {

std::shared_ptr<XListView> XListView::create(ScrollDir direction) {
  return std::make_shared<XListView>(direction);
}

void XListView::insertItem(NodePtr item, int index) {
  if (!item) return;
  // An item that is already listed moves. The index is clamped after this erase: pushing back one
  // of 3 items passes 3, which becomes 2, the new end.
  std::erase(items_, item);
  items_.insert(items_.begin() + std::clamp(index, 0, getItemCount()), item);
  item->setAnchorPoint(ANCHOR_CENTER);
  addChild(std::move(item));
  requestRefreshView();
}

void XListView::removeItemByIndex(int index) {
  const NodePtr item = getItem(index);
  if (!item) return;
  items_.erase(items_.begin() + index);
  removeChild(item);
  requestRefreshView();
}

void XListView::removeAllItems() {
  for (const NodePtr& item : std::exchange(items_, {})) removeChild(item);
  requestRefreshView();
}

NodePtr XListView::getItem(int index) const {
  return index >= 0 && index < getItemCount() ? items_[index] : nullptr;
}

int XListView::getIndex(const NodePtr& item) const {
  const auto found = std::ranges::find(items_, item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void XListView::setMargin(double margin) {
  margin_ = margin;
  requestRefreshView();
}

void XListView::setItemsInterval(double interval) {
  interval_ = interval;
  requestRefreshView();
}

void XListView::setGravity(ListViewGravity gravity) {
  gravity_ = gravity;
  requestRefreshView();
}

void XListView::setContentSize(Size size) {
  XScrollView::setContentSize(size);
  requestRefreshView();
}

void XListView::requestRefreshView() {
  needs_refresh_ = true;
  requestUpdate();
}

void XListView::refreshView() {
  needs_refresh_ = false;
  const auto length_of = [this](const NodePtr& item) {
    return isHorizontal() ? item->getContentSize().width : item->getContentSize().height;
  };
  // Every item adds an interval, so one too many is taken off first: two items of 50 with margin
  // 10 and interval 5 give 20 - 5 + 55 + 55 = 125.
  double length = items_.empty() ? 0 : 2 * margin_ - interval_;
  for (const NodePtr& item : items_) length += length_of(item) + interval_;
  setInnerContainerSize(isHorizontal() ? Size{length, 0} : Size{0, length});

  // Read back because the container is at least as large as the view; a short vertical list
  // therefore still begins at the top edge.
  const Size inner = getInnerContainerSize();
  double start = margin_;
  for (const NodePtr& item : items_) {
    const Size size = item->getContentSize();
    const Vec2 corner =
        isHorizontal() ? Vec2{start, (inner.height - size.height) * crossShare()}
                       : Vec2{(inner.width - size.width) * crossShare(), inner.height - start - size.height};
    const Vec2 anchor = item->getAnchorPoint();
    // A position is that of the anchor point, so the anchor's share of the size is added to the
    // corner.
    item->setPosition(corner + Vec2{anchor.x * size.width, anchor.y * size.height});
    start += length_of(item) + interval_;
  }
  notify(list_listener_, *this, XuiListEventType::Refresh, -1);
}

void XListView::onContentTouch(XuiTouchEventType type, const Touch& touch, bool dragged) {
  if (type == XuiTouchEventType::Moved) return;
  const NodePtr item = itemAt(touch.location);
  if (type == XuiTouchEventType::Began) {
    if (item) current_ = item;
    return notify(list_listener_, *this, XuiListEventType::Began, getIndex(item));
  }
  // A tap must end on the item it began on, without having scrolled the view.
  const bool is_tap = type == XuiTouchEventType::Ended && !dragged && item && item == current_.lock();
  notify(list_listener_, *this, is_tap ? XuiListEventType::Ended : XuiListEventType::Canceled, getCurIndex());
}

void XListView::update(double dt) {
  XScrollView::update(dt);
  if (needs_refresh_) refreshView();
}

double XListView::crossShare() const {
  // The share of the free cross space that lies before an item: one 40 wide in a container 100
  // wide starts at 0, 30 or 60.
  if (gravity_ == (isHorizontal() ? ListViewGravity::Bottom : ListViewGravity::Left)) return 0;
  return gravity_ == (isHorizontal() ? ListViewGravity::Top : ListViewGravity::Right) ? 1 : 0.5;
}

NodePtr XListView::itemAt(Vec2 point) const {
  // Items lie in the container, so the point is taken into its space, which moves with the
  // scrolling.
  const Vec2 inside = getInnerContainer()->convertToNodeSpace(point);
  const auto found = std::ranges::find_if(items_, [&](const NodePtr& item) {
    return item->isVisible() && item->getBoundingBox().containsPoint(inside);
  });
  return found == items_.end() ? nullptr : *found;
}

}  // namespace ostrel
