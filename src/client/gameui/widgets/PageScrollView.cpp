/*
 * Lays pages out in a row or column, the selected one at full size and the others shrunk, and
 * moves the line by drags, band taps or calls. A drag enters at OnScrollTouchListener, which
 * scales the pages while the finger moves and leaves the release to ScrollToPage. That glides, and
 * at the end of the glide SelectIndex moves cur_select_index_, redoes the layout and calls back;
 * JumpToPage gets there at once. Drag, glide and layout all read cur_select_index_, so it has to
 * be current before any of them runs.
 */
#include "client/gameui/widgets/PageScrollView.h"

#include <algorithm>
#include <cmath>

#include "client/gameui/XUI.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double SNAP_SECONDS = 0.2;
constexpr int SNAP_ACTION_TAG = 4001;
constexpr double TURN_SHARE = 0.25;  // A drag over more than this share of a page turns it.

void RunSnap(BaseRender& item, const ActionPtr& action) {
  action->setTag(SNAP_ACTION_TAG);
  item.GetView()->stopActionByTag(SNAP_ACTION_TAG);
  item.GetView()->runAction(action);
}

}  // namespace

const std::shared_ptr<XLayout>& PageScrollView::CreateView(const PageScrollOptions& options) {
  ui_config_ = options.ui_config;
  page_size_ = ui_config_ ? Size{ui_config_->w, ui_config_->h} : Size();
  item_scale_ = options.item_scale;
  const double w = options.w;
  const double h = options.h;
  view_ = XUI::CreateLayout(options.x, options.y, w, h);

  touch_layout_ = XUI::CreateLayout(w / 2, h / 2, w, h);
  touch_layout_->setTouchEnabled(true);
  touch_layout_->addTouchEventListener(lifetime_.Guard(
      [this](Widget&, XuiTouchEventType type, const Touch& touch) { OnScrollTouchListener(type, touch); }));
  view_->addChild(touch_layout_);

  scroll_view_ = XUI::CreateScrollView(w / 2, h / 2, w, h, options.direction);
  // The content is moved from OnScrollTouchMoved instead, which keeps it between the two
  // neighbouring pages.
  scroll_view_->setTouchEnabled(false);
  view_->addChild(scroll_view_);
  return view_;
}

void PageScrollView::SetTouchEnabled(bool is_enabled) {
  touch_layout_->setTouchEnabled(is_enabled);
  for (const WidgetPtr& band : bands_) band->setTouchEnabled(is_enabled);
}

void PageScrollView::SetClickPageChange(bool is_click_change) {
  const Size size = view_->getContentSize();
  // With the bands in use only the page itself takes drags, which leaves the strips beside it to
  // the bands.
  touch_layout_->setContentSize(is_click_change ? page_size_ : size);
  if (is_click_change && bands_.empty()) {
    // In a 500 wide view with 300 wide pages each band is 100 wide, and a to_next of 200 puts the
    // centres at 50 and 450.
    const Size band = IsHorizontal()
                          ? Size{(size.width - page_size_.width) / 2, page_size_.height * item_scale_}
                          : Size{page_size_.width * item_scale_, (size.height - page_size_.height) / 2};
    const Vec2 to_next =
        IsHorizontal() ? Vec2{(size.width - band.width) / 2, 0} : Vec2{0, (band.height - size.height) / 2};
    CreateBand(size.center() - to_next, band, -1);
    CreateBand(size.center() + to_next, band, 1);
  }
  for (const WidgetPtr& band : bands_) band->setTouchEnabled(is_click_change);
}

void PageScrollView::ScrollToPage(int index, double drag) {
  BaseRender* page = GetItemAt(index);
  if (page == nullptr) return;
  scroll_view_->scrollToPosition(GetPagePos(index), SNAP_SECONDS);

  // Back on the same page, it is the neighbour that the drag brought in that has to shrink.
  const bool is_next_in = IsHorizontal() ? drag < 0 : drag >= 0;
  const int neighbour = is_next_in ? index + 1 : index - 1;
  BaseRender* shrinking = GetItemAt(index == cur_select_index_ ? neighbour : cur_select_index_);
  // This also drops the SelectIndex of a glide still under way. The selection has not moved by
  // then, so a second tap on a band aims at the same page again.
  StopSnap();
  // Happens for instance when the last page was dragged outwards: the layout is put back and
  // nothing is selected anew.
  if (shrinking == nullptr) return ReCalculateItemPos();
  RunSnap(*shrinking, ScaleTo::create(SNAP_SECONDS, item_scale_));
  RunSnap(*page,
          Sequence::create({ScaleTo::create(SNAP_SECONDS, 1),
                            CallFunc::create(lifetime_.Guard([this, index] { SelectIndex(index); }))}));
}

void PageScrollView::JumpToPage(int index) {
  if (GetItemAt(index) == nullptr) return;
  scroll_view_->jumpToPosition(GetPagePos(index));
  SelectIndex(index);
}

void PageScrollView::SelectIndex(int index) {
  // The shared pointer keeps the render alive for the callback, whatever the hooks run by
  // SetSelectItem do. After a false result no member may be touched.
  const ItemPtr page = ShareItemAt(index);
  if (!page || !SetSelectItem(index)) return;
  if (const SelectCallback callback = select_callback_) callback(page.get(), index);
}

bool PageScrollView::SetSelectItem(int index) {
  // Set first because the layout reads it. MoveSelection comes last, since a render's hook may
  // destroy the widget.
  cur_select_index_ = index;
  StopSnap();
  ReCalculateItemPos();
  return MoveSelection(ShareItemAt(index));
}

Vec2 PageScrollView::GetPagePos(int index) const {
  const Vec2 middle = view_->getContentSize().center();
  const double page_center = SlotStart(index) + PageLength() / 2;
  return IsHorizontal() ? Vec2{middle.x - page_center, 0} : Vec2{0, middle.y - page_center};
}

void PageScrollView::ReCalculateItemPos() {
  // Shrunk pages are pinned on the side away from the selected one, so the line has no gaps. In a
  // row of 100 wide pages at a scale of 0.8 with page 2 of 3 selected, the pages cover 80 to 160,
  // 160 to 260 and 260 to 340.
  for (int index = 1; index <= GetCount(); ++index) {
    if (index == cur_select_index_) {
      PinItem(index, Pin::CENTER, 1);
    } else {
      PinItem(index, index < cur_select_index_ ? Pin::FORMER_EDGE : Pin::NEXT_EDGE, item_scale_);
    }
  }
}

void PageScrollView::OnItemsRefreshed(bool has_count_changed) {
  // The length leaves room for a shrunk page before the first slot and after the last: three 100
  // wide pages at 0.8 need (4 * 0.8 + 1) * 100 = 420.
  Size inner = view_->getContentSize();
  (IsHorizontal() ? inner.width : inner.height) = ((GetCount() + 1) * item_scale_ + 1) * PageLength();
  if (has_count_changed) scroll_view_->setInnerContainerSize(inner);

  if (GetCount() == 0) {
    cur_select_index_ = 0;
  } else if (GetSelectItem() == nullptr) {
    // A selection of 5 with three records left becomes 3, and 0 becomes 1. This path calls back,
    // the one below does not.
    JumpToPage(std::clamp(cur_select_index_, 1, GetCount()));
  } else if (has_count_changed) {
    // Vertical slots are counted from the far end, so a new count shifts them all.
    scroll_view_->jumpToPosition(GetPagePos(cur_select_index_));
    SetSelectItem(cur_select_index_);
  }
}

void PageScrollView::OnScrollTouchListener(XuiTouchEventType type, const Touch& touch) {
  if (GetItemAt(cur_select_index_) == nullptr) return;
  const auto along = [this](Vec2 point) { return IsHorizontal() ? point.x : point.y; };
  const auto since = [&](Vec2 earlier) {
    return along(view_->convertToNodeSpace(touch.getLocation()) - view_->convertToNodeSpace(earlier));
  };
  if (type == XuiTouchEventType::Began) {
    dragged_position_ = along(scroll_view_->getInnerPosition());
  } else if (type == XuiTouchEventType::Moved) {
    OnScrollTouchMoved(since(touch.getPreviousLocation()), since(touch.getStartLocation()));
  } else {
    OnScrollTouchEnded(since(touch.getStartLocation()));
  }
}

void PageScrollView::OnScrollTouchMoved(double step, double drag) {
  // At either end the page itself stands in for the missing neighbour. The next page has the lower
  // position in a row but the higher one in a column, hence minmax.
  const Vec2 former = GetPagePos(std::max(cur_select_index_ - 1, 1));
  const Vec2 next = GetPagePos(std::min(cur_select_index_ + 1, GetCount()));
  const auto [low, high] = IsHorizontal() ? std::minmax(former.x, next.x) : std::minmax(former.y, next.y);
  // The sum stays unclamped, so a finger that overshot has to come back before the content follows
  // it again.
  dragged_position_ += step;
  const double position = std::clamp(dragged_position_, low, high);

  const double span = PageLength() * (1 + item_scale_);
  if (span == 0) return ErrorLog("total_distance == 0 !!!");
  // What one page loses the other gains. With 100 long pages at 0.8, a drag of 90 gives 0.2 * 90 /
  // 180 = 0.1, and both stand at 0.9.
  const double growth = (1 - item_scale_) * std::abs(drag) / span;
  const bool is_former = IsTowardsFormer(drag);
  const BaseRender* neighbour = GetItemAt(is_former ? cur_select_index_ - 1 : cur_select_index_ + 1);
  if (neighbour == nullptr) return;

  // The neighbour is still pinned at its far edge by the layout. The current page gets pinned at
  // the opposite end, so the edges between the two move together.
  neighbour->GetView()->setScale(std::min(1.0, item_scale_ + growth));
  PinItem(cur_select_index_, is_former ? Pin::NEXT_EDGE : Pin::FORMER_EDGE,
          std::max(item_scale_, 1 - growth));
  scroll_view_->jumpToPosition(IsHorizontal() ? Vec2{position, 0} : Vec2{0, position});
}

void PageScrollView::OnScrollTouchEnded(double drag) {
  int target = cur_select_index_;
  if (std::abs(drag) > PageLength() * TURN_SHARE) target += IsTowardsFormer(drag) ? -1 : 1;
  // A drag that turned round and ended beyond the last page has moved the line too.
  ScrollToPage(std::max(1, std::min(target, GetCount())), drag);
}

void PageScrollView::CreateBand(Vec2 center, Size size, int page_step) {
  const auto band = XUI::CreateLayout(center.x, center.y, size.width, size.height);
  band->addClickEventListener(
      lifetime_.Guard([this, page_step] { ScrollToPage(cur_select_index_ + page_step); }));
  view_->addChild(band);
  bands_.push_back(band);
}

// Each page has a slot of the full page length; the slots overlap, a shrunk page's length apart.
void PageScrollView::PinItem(int index, Pin pin, double scale) {
  // Former means left in a row but top in a column, so the edge flips with the direction.
  const bool is_low_edge = (pin == Pin::FORMER_EDGE) == IsHorizontal();
  const double share = pin == Pin::CENTER ? ANCHOR_CENTER.x : is_low_edge ? 0 : 1;
  const double along = SlotStart(index) + share * PageLength();
  const Vec2 middle = view_->getContentSize().center();
  // The index must have an item. Anchor and position describe the same point, which is why scaling
  // leaves it in place.
  XLayout& page = *GetItemAt(index)->GetView();
  page.setAnchorPoint(IsHorizontal() ? Vec2{share, ANCHOR_CENTER.y} : Vec2{ANCHOR_CENTER.x, share});
  page.setPosition(IsHorizontal() ? Vec2{along, middle.y} : Vec2{middle.x, along});
  page.setScale(scale);
}

void PageScrollView::StopSnap() {
  for (const ItemPtr& item : GetItems()) item->GetView()->stopActionByTag(SNAP_ACTION_TAG);
}

// The left or lower end of the page's slot; page 1 is leftmost or topmost.
double PageScrollView::SlotStart(int index) const {
  return (IsHorizontal() ? index : GetCount() - index + 1) * item_scale_ * PageLength();
}

}  // namespace ostrel
