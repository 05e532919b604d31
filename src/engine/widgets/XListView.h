#pragma once

#include "engine/widgets/XScrollView.h"

namespace ostrel {

enum class ListViewGravity {
  Left = 0,
  Right = 1,
  CenterHorizontal = 2,
  Top = 3,
  Bottom = 4,
  CenterVertical = 5
};
enum class XuiListEventType { Began = 0, Refresh = 1, Ended = 2, Canceled = 3 };

// A scroll view that lines items up from the top or from the left, each anchored at its centre; indexes count
// from 0. Changes are laid out at the next tick, or at once by `refreshView`.
class XListView : public XScrollView {
 public:
  // Ended is a tap on the item `index`, also on one that takes touches itself. Refresh follows every layout.
  // The index is -1 where no item is concerned.
  using ListListener = std::function<void(XListView& sender, XuiListEventType type, int index)>;

  static std::shared_ptr<XListView> create(ScrollDir direction = ScrollDir::Vertical);

  using XScrollView::XScrollView;

  void pushBackItem(NodePtr item) { insertItem(std::move(item), getItemCount()); }
  void insertItem(NodePtr item, int index);  // An index out of range means the nearer end.
  void removeItemByIndex(int index);
  void removeItem(const NodePtr& item) { removeItemByIndex(getIndex(item)); }
  void removeAllItems();
  NodePtr getItem(int index) const;         // Null out of range.
  int getIndex(const NodePtr& item) const;  // -1 for a stranger.
  int getItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<NodePtr>& getItems() const { return items_; }
  int getCurIndex() const { return getIndex(current_.lock()); }  // The item touched last, or -1.

  void setMargin(double margin);  // Before the first item and after the last.
  double getMargin() const { return margin_; }
  void setItemsInterval(double interval);
  double getItemsInterval() const { return interval_; }
  void setGravity(ListViewGravity gravity);  // One of the other axis centres the items.
  void setContentSize(Size size) override;

  void requestRefreshView();
  void refreshView();
  void addListEventListener(ListListener listener) { list_listener_ = std::move(listener); }

 protected:
  void onContentTouch(XuiTouchEventType type, const Touch& touch, bool dragged) override;
  void update(double dt) override;

 private:
  double crossShare() const;
  NodePtr itemAt(Vec2 point) const;

  std::vector<NodePtr> items_;
  std::weak_ptr<Node> current_;
  ListListener list_listener_;
  double margin_ = 0;
  double interval_ = 0;
  ListViewGravity gravity_ = ListViewGravity::CenterHorizontal;
  bool needs_refresh_ = false;
};

}  // namespace ostrel
