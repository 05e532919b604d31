#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/RenderKind.h"
#include "engine/widgets/XListView.h"

namespace ostrel {

struct ListOptions {
  ScrollDir direction = ScrollDir::Vertical;
  ListViewGravity gravity = ListViewGravity::CenterHorizontal;
  bool bounce = false;
  UiConfig ui_config = {};  // The layout of an item.
};

// A scrolling list with one render for each record, and a single selection. Renders are reused; the
// difference is made or removed a batch at a time. Positions count from 1. Windows use it as a ListOf:
//
//   std::optional<ListOf<MailRender>> list_;  // Made in LoadCallBack, reset in ReleaseCallBack.
//   list_.emplace().CreateView(ui.Ph("ph_list"), {.ui_config = ui.Ph("ph_item")});
//   ui.Layout("layout_mail").addChild(list_->GetView());
//   list_->SetSelectCallBack([this](MailRender* item, int index) { ... });
//   list_->SetDataList(mails);
//
// Any callback may give the list other records or destroy it; the item it was handed lives until it returns.
class ListView {
 public:
  enum JumpDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };
  using ItemPtr = std::shared_ptr<BaseRender>;
  using ItemFactory = ItemPtr (*)(double width, double height, XListView& list_view);
  using SelectCallback = std::function<void(BaseRender* item, int index)>;

  ListView();  // A list of GridCell.
  explicit ListView(ItemFactory item_render) : item_render_(item_render) {}

  // Makes the widget, centred at (x, y), for the caller to add to its window. Null the second time.
  std::shared_ptr<XListView> Create(double x, double y, double w, double h, const ListOptions& options = {});
  std::shared_ptr<XListView> CreateView(const UiConfig& placeholder, const ListOptions& options = {});
  // The same for a placeholder whose place is its box's lower-left corner: the list fills that box.
  std::shared_ptr<XListView> CreateViewInBox(const UiConfig& placeholder, const ListOptions& options = {});
  const std::shared_ptr<XListView>& GetView() const { return list_view_; }

  // Records.
  void SetDataList(std::vector<AnyValue> data_list);
  void SetData(std::vector<AnyValue> data_list) { SetDataList(std::move(data_list)); }
  const std::vector<AnyValue>& GetDataList() const { return data_list_; }
  const std::vector<AnyValue>& GetData() const { return data_list_; }
  void RefreshCurItems();  // Gives the existing items their positions and records again.
  void RefreshItems();     // One batch towards the number of records, unless one is waiting already.

  void SetDelayCreateCount(int count);  // The size of a batch.
  void SetAutoSupply(bool is_auto_supply) {
    is_auto_supply_ = is_auto_supply;
  }  // Empty rows fill the height.
  void SetRefreshIsAsc(bool is_asc) { refresh_is_asc_ = is_asc; }
  void SetIsUseStepCalc(bool is_use_step_calc) { is_use_step_calc_ = is_use_step_calc; }  // For new items.

  // Items. These leave the records as they are.
  void AddItemAt(ItemPtr item, int index);
  void AddItem(ItemPtr item) { AddItemAt(std::move(item), GetCount() + 1); }
  void RemoveAt(int index);
  void RemoveItem(const BaseRender* item) { RemoveAt(GetItemIndex(item)); }
  void RemoveAllItem();
  void MoveFrontToLast();
  BaseRender* GetItemAt(int index) const { return ShareItemAt(index).get(); }
  int GetItemIndex(const BaseRender* item) const;  // -1 for a stranger.
  const std::vector<ItemPtr>& GetAllItems() const { return items_; }
  int GetCount() const { return static_cast<int>(items_.size()); }

  // Selection. Only a tap and SelectIndex call back; a position without an item selects none.
  void SetSelectCallBack(SelectCallback callback) { select_callback_ = std::move(callback); }
  void SelectIndex(int index);
  void ChangeToIndex(int index) { SetSelectItem(GetItemAt(index)); }
  void SetSelectItem(const BaseRender* item);
  void CancelSelect() { SetSelectItem(nullptr); }
  BaseRender* GetSelectItem() const { return cur_select_item_.get(); }
  int GetSelectIndex() const;  // Of the item touched last, or 0: not always the selected one.
  // Hears the widget's own events, whose positions count from 0.
  void AddListEventListener(XListView::ListListener listener) { list_event_call_ = std::move(listener); }

  // Layout and scrolling.
  void SetMargin(double margin);
  void SetItemsInterval(double interval);
  void SetGravity(ListViewGravity gravity = ListViewGravity::CenterHorizontal);
  void JumpToTop(bool need_refresh = false);
  // The list returns to this edge whenever it is laid out...
  void SetJumpDirection(std::optional<JumpDirection> direction);
  // ...or, until the next SetDataList, to this item.
  void SetSelectItemToTop(int index);
  void AutoJump();

  std::function<void()> fresh_data_end_callback;  // After every batch.
  std::function<void()> fresh_view_end_callback;  // A frame after the last batch.

 private:
  ItemPtr ShareItemAt(int index) const;
  int CountWantedItems() const;
  void AppendNewItem();
  bool GiveRecords(int first, int last);
  void ListEventCallback(XListView& sender, XuiListEventType type, int native_index);

  ItemFactory item_render_;
  std::shared_ptr<XListView> list_view_;
  std::vector<ItemPtr> items_;
  std::vector<AnyValue> data_list_;
  ItemPtr cur_select_item_;
  SelectCallback select_callback_;
  XListView::ListListener list_event_call_;
  Size size_;
  UiConfig ui_config_;
  std::optional<int> jump_top_index_;
  std::optional<JumpDirection> jump_direction_;
  int delay_create_count_ = 20;
  bool refresh_is_asc_ = true;
  bool is_use_step_calc_ = true;
  bool is_auto_supply_ = false;
  Subscription batch_timer_;
  Lifetime lifetime_;
};

// A list of one render class, which takes only that class's records and hands its items out as that class.
// A render is made from the list's (width, height, XListView&), from (width, height) or from nothing.
template <class Render>
class ListOf : public ListView {
 public:
  ListOf() : ListView(&MakeItem) {}

  template <class Records = std::vector<RecordOf<Render>>>
  requires RecordFor<typename Records::value_type, Render>
  void SetDataList(const Records& records) { ListView::SetDataList(ToAnyList(records)); }

  void SetSelectCallBack(std::function<void(Render* item, int index)> callback) {
    ListView::SetSelectCallBack([callback = std::move(callback)](BaseRender* item, int index) {
      if (callback) callback(dynamic_cast<Render*>(item), index);
    });
  }

  Render* GetItemAt(int index) const { return dynamic_cast<Render*>(ListView::GetItemAt(index)); }
  Render* GetSelectItem() const { return dynamic_cast<Render*>(ListView::GetSelectItem()); }
  std::vector<Render*> GetAllItems() const {
    std::vector<Render*> items;
    for (const ItemPtr& item : ListView::GetAllItems()) {
      if (auto* render = dynamic_cast<Render*>(item.get())) items.push_back(render);
    }
    return items;
  }

  static ItemPtr MakeItem(double width, double height, XListView& list_view) {
    if constexpr (std::is_constructible_v<Render, double, double, XListView&>) {
      return std::make_shared<Render>(width, height, list_view);
    } else if constexpr (std::is_constructible_v<Render, double, double>) {
      return std::make_shared<Render>(width, height);
    } else {
      return std::make_shared<Render>();
    }
  }
};

}  // namespace ostrel
