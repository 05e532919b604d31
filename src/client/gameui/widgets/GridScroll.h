#pragma once

#include <functional>

#include "client/gameui/widgets/ScrolledRenders.h"

namespace ostrel {

struct GridScrollOptions {
  ScrollDir direction = ScrollDir::Vertical;
  bool bounce = false;
  UiConfig ui_config = {};  // The layout of an item.
};

// Renders in a fixed number of columns, or of rows when it scrolls sideways. Windows use it as a
// GridScrollOf:
//
//   std::optional<GridScrollOf<ServerItem>> grid_;
//   layout.addChild(grid_.emplace().Create(x, y, 460, 170, 2, 55, {.ui_config = ui.Ph("ph_item")}));
//   grid_->SetSelectCallBack([this](ServerItem* item) { ... });
//   grid_->SetDataList(servers);
class GridScroll : public ScrolledRenders {
 public:
  using SelectCallback = std::function<void(BaseRender* item)>;
  using ScrolledRenders::ScrolledRenders;

  // Makes the widget, once, centred at (x, y), for the caller to add to its window. A line holds `line_count`
  // items, and the lines are `line_dis` apart.
  std::shared_ptr<XScrollView> Create(double x, double y, double w, double h, int line_count, double line_dis,
                                      const GridScrollOptions& options = {});
  std::shared_ptr<XScrollView> Create(const UiConfig& placeholder, int line_count, double line_dis,
                                      const GridScrollOptions& options = {});
  const std::shared_ptr<XScrollView>& GetView() const { return scroll_view_; }

  void SetSelectCallBack(SelectCallback callback) { select_callback_ = std::move(callback); }
  // A click counts only when the gate answers true.
  void SetContinueClickItem(std::function<bool()> gate) { can_click_item_ = std::move(gate); }
  void SelectItemByIndex(int index) { OnItemClickCallback(ShareItemAt(index)); }  // Like a click.
  void CancleSelect() { MoveSelection(nullptr); }

  void RefreshPosition();
  void JumpToTop();

 private:
  void OnItemCreated(const ItemPtr& item) override;
  void OnItemsRefreshed(bool) override { RefreshPosition(); }
  void OnItemClickCallback(const ItemPtr& item);

  int line_count_ = 0;
  double line_dis_ = 0;
  SelectCallback select_callback_;
  std::function<bool()> can_click_item_;
};

template <class Render>
using GridScrollOf = TypedRenders<Render, GridScroll>;

}  // namespace ostrel
