#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/RenderKind.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {

// Makes a render from its container's (width, height), or from nothing.
template <class Render, class Base = BaseRender>
std::shared_ptr<Base> MakeRender([[maybe_unused]] double width, [[maybe_unused]] double height) {
  if constexpr (std::is_constructible_v<Render, double, double>) {
    return std::make_shared<Render>(width, height);
  } else {
    return std::make_shared<Render>();
  }
}

// The base of the containers that keep one render for each record in a scroll view, all made at once, and at
// most one of them selected. Positions count from 1.
//
// Any callback may give the container other records or destroy it; the item it was handed lives until it
// returns.
class ScrolledRenders {
 public:
  using ItemPtr = std::shared_ptr<BaseRender>;
  using ItemFactory = ItemPtr (*)(double width, double height);

  explicit ScrolledRenders(ItemFactory item_render) : item_render_(item_render) {}
  virtual ~ScrolledRenders() = default;

  void SetDataList(std::vector<AnyValue> data_list);
  const std::vector<AnyValue>& GetDataList() const { return data_list_; }
  // Brings the renders in line with the records.
  void RefreshItems();
  void SetRefreshIsAsc(bool is_asc) { refresh_is_asc_ = is_asc; }
  void SetIsUseStepCalc(bool is_use_step_calc) { is_use_step_calc_ = is_use_step_calc; }  // For new items.

  const std::vector<ItemPtr>& GetItems() const { return items_; }
  int GetCount() const { return static_cast<int>(items_.size()); }
  BaseRender* GetItemAt(int index) const { return ShareItemAt(index).get(); }
  BaseRender* GetSelectItem() const { return cur_select_item_.get(); }
  // Removes a render and leaves the records as they are. A selected one takes the selection with it.
  void RemoveAt(int index);

 protected:
  virtual void OnItemCreated(const ItemPtr& /*item*/) {}
  virtual void OnItemsRefreshed(bool has_count_changed) = 0;

  ItemPtr ShareItemAt(int index) const;
  // Moves the selection to `item`, or to none. False when the container has died of it.
  bool MoveSelection(ItemPtr item);

  std::shared_ptr<XScrollView> scroll_view_;
  UiConfig ui_config_;
  Lifetime lifetime_;

 private:
  void AppendNewItem();

  ItemFactory item_render_;
  std::vector<ItemPtr> items_;
  std::vector<AnyValue> data_list_;
  ItemPtr cur_select_item_;
  bool refresh_is_asc_ = true;
  bool is_use_step_calc_ = true;
};

// Such a container for one render class: it takes only that class's records and hands its items out as that
// class.
template <class Render, class Container>
class TypedRenders : public Container {
 public:
  TypedRenders() : Container(&MakeRender<Render>) {}

  template <class Records = std::vector<RecordOf<Render>>>
  requires RecordFor<typename Records::value_type, Render>
  void SetDataList(const Records& records) { Container::SetDataList(ToAnyList(records)); }

  // The callback takes what the container's own does, with a `Render*` for the item.
  void SetSelectCallBack(auto callback) {
    Container::SetSelectCallBack(
        [callback](BaseRender* item, auto... rest) { callback(static_cast<Render*>(item), rest...); });
  }

  Render* GetItemAt(int index) const { return static_cast<Render*>(Container::GetItemAt(index)); }
  Render* GetSelectItem() const { return static_cast<Render*>(Container::GetSelectItem()); }
};

}  // namespace ostrel
