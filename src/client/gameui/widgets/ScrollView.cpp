/*
 * Links a horizontal scroll view with two arrow buttons: a click scrolls by a number of items, and
 * scroll events update cur_percent_ and with it the arrows.
 */
#include "client/gameui/widgets/ScrollView.h"

#include <cmath>

#include "client/gameui/XUI.h"
#include "engine/Percent.h"

namespace ostrel {
namespace {

constexpr double SCROLL_SECONDS = 0.3;

}  // namespace

void ScrollView::SetScrollView(XScrollView* scrollview, Widget* left_btn, Widget* right_btn,
                               int view_rect_num, int total_num, std::optional<int> move_num_once) {
  if (scrollview == nullptr || left_btn == nullptr || right_btn == nullptr) return;
  scrollview_ = std::static_pointer_cast<XScrollView>(scrollview->shared_from_this());
  left_btn_ = left_btn->shared_from_this();
  right_btn_ = right_btn->shared_from_this();
  view_rect_num_ = view_rect_num;
  move_num_once_ = move_num_once.value_or(view_rect_num);
  SetTotalNum(total_num);

  // Silences the listeners of an earlier call. The new ones are guarded afterwards, or they would
  // be cut off too.
  lifetime_.Revoke();
  scrollview->addScrollEventListener(lifetime_.Guard(
      [this](XScrollView&, XuiScrollEventType, Vec2 position) { ScrollHandler(position.x); }));
  XUI::AddClickEventListener(*left_btn, lifetime_.Guard([this] { ScrollTo(true); }));
  XUI::AddClickEventListener(*right_btn, lifetime_.Guard([this] { ScrollTo(false); }));
}

void ScrollView::SetTotalNum(int total_num) {
  total_num_ = total_num;
  CheckBtnVisible();
}

void ScrollView::ScrollTo(bool is_to_left) {
  if (!scrollview_ || total_num_ <= view_rect_num_) return;
  // With 10 items and 4 visible, one item is 100 / 6, rounded up to 17 percent, so a move of 2
  // asks for 34. The sum may leave the range; ScrollHandler later sets it from the real offset.
  const double item_percent = std::ceil(FULL_PERCENT / (static_cast<double>(total_num_) - view_rect_num_));
  const double step = ClampPercent(item_percent * move_num_once_);
  cur_percent_ += is_to_left ? -step : step;
  scrollview_->scrollToPercentHorizontal(cur_percent_, SCROLL_SECONDS, ScrollPace::Steady);
}

void ScrollView::ScrollHandler(double offset_x) {
  const double range = scrollview_->getInnerContainerSize().width - scrollview_->getContentSize().width;
  // Rounding up shows the left arrow from the slightest offset. With 1000 of content and 400
  // visible, -150 gives 25.
  if (range > 0) cur_percent_ = std::ceil(std::abs(offset_x) / range * FULL_PERCENT);
  CheckBtnVisible();
}

void ScrollView::CheckBtnVisible() {
  if (!scrollview_) return;
  const bool has_arrows = view_rect_num_ < total_num_ && cur_percent_ >= 0;
  left_btn_->setVisible(has_arrows && cur_percent_ > 0);
  right_btn_->setVisible(has_arrows && cur_percent_ < FULL_PERCENT);
}

}  // namespace ostrel
