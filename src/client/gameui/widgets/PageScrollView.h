#pragma once

#include <functional>

#include "client/gameui/widgets/ScrolledRenders.h"

namespace ostrel {

struct PageScrollOptions {
  double x = 0;  // The view's centre.
  double y = 0;
  double w = 0;
  double h = 0;
  ScrollDir direction = ScrollDir::Horizontal;
  double item_scale = 1;    // Of the pages that are not selected.
  UiConfig ui_config = {};  // The layout of a page, which also gives its full size.
};

// Pages through its records one at a time: the selected render is centred at full size, the others are
// shrunk. A drag brings a neighbour in, and on release the line snaps to a page. Windows use it as a
// PageScrollOf.
class PageScrollView : public ScrolledRenders {
 public:
  using SelectCallback = std::function<void(BaseRender* item, int index)>;
  using ScrolledRenders::ScrolledRenders;

  const std::shared_ptr<XLayout>& CreateView(const PageScrollOptions& options);
  const std::shared_ptr<XLayout>& GetView() const { return view_; }

  // The rest needs the view.
  void SetCellScale(double scale) { item_scale_ = scale; }
  void SetTouchEnabled(bool is_enabled);
  // Whether the bands on both sides of the centred page act as buttons for the previous and the next one.
  void SetClickPageChange(bool is_click_change);

  // The first records select page 1; when the selected page goes, the last one takes its place.
  void SetSelectCallBack(SelectCallback callback) { select_callback_ = std::move(callback); }
  // Glides to a page and then selects it. `drag` is how far the finger went along the line.
  void ScrollToPage(int index, double drag = 0);
  void JumpToPage(int index);
  // These two lay the line out around the page without scrolling; the first also calls back.
  void SelectIndex(int index);
  bool SetSelectItem(int index);  // False when a render's hook has destroyed the widget.

  Vec2 GetPagePos(int index) const;  // The content position that centres the page.
  void ReCalculateItemPos();

 private:
  // The point of a render that stays put while it is scaled.
  enum class Pin { FORMER_EDGE, CENTER, NEXT_EDGE };

  void OnItemsRefreshed(bool has_count_changed) override;
  void OnScrollTouchListener(XuiTouchEventType type, const Touch& touch);
  void OnScrollTouchMoved(double step, double drag);
  void OnScrollTouchEnded(double drag);
  void CreateBand(Vec2 center, Size size, int page_step);
  void PinItem(int index, Pin pin, double scale);
  void StopSnap();

  bool IsHorizontal() const { return scroll_view_->getScrollDirection() == ScrollDir::Horizontal; }
  double PageLength() const { return IsHorizontal() ? page_size_.width : page_size_.height; }
  double SlotStart(int index) const;
  // Whether a drag brings the previous page in.
  bool IsTowardsFormer(double drag) const { return IsHorizontal() ? drag > 0 : drag < 0; }

  std::shared_ptr<XLayout> view_;
  std::shared_ptr<XLayout> touch_layout_;
  std::vector<WidgetPtr> bands_;
  Size page_size_;
  double item_scale_ = 1;
  int cur_select_index_ = 0;
  double dragged_position_ = 0;  // Of the content along the line, before it is kept between the neighbours.
  SelectCallback select_callback_;
};

template <class Render>
using PageScrollOf = TypedRenders<Render, PageScrollView>;

}  // namespace ostrel
