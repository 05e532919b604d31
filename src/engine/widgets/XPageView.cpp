/*
 * Sets pages of the view's own size in a row or column and brings one of them to rest at a time.
 * `current_` changes as soon as a turn begins, while `owes_report_` holds the listener's call back
 * until `onStopped`. Long swipes and wheel notches go through `scrollToPage`; a change of pages or
 * size goes through `layOut`, which jumps to the current page.
 */
#include "engine/widgets/XPageView.h"

#include <cmath>

namespace ostrel {
namespace {

constexpr double TURN_SECONDS = 0.3;
constexpr double TURN_SHARE = 0.2;     // A swipe over this much of a page turns it.
constexpr double FLICK_SECONDS = 0.1;  // A flick counts as if it had gone on for so long.

}  // namespace

std::shared_ptr<XPageView> XPageView::create(ScrollDir direction) {
  return std::make_shared<XPageView>(direction);
}

XPageView::XPageView(ScrollDir direction)
    : XScrollView(direction == ScrollDir::Vertical ? ScrollDir::Vertical : ScrollDir::Horizontal) {
  setBounceEnabled(true);
}

void XPageView::pushBackPage(NodePtr page) {
  if (!page) return;
  pages_.push_back(page);
  addChild(std::move(page));
  layOut();
}

void XPageView::removeLastPage() {
  if (pages_.empty()) return;
  removeChild(pages_.back());
  pages_.pop_back();
  // When the page shown was the last one, the page before it becomes current and `layOut` reports
  // it. Index 0 stays, even with no page left.
  if (current_ > 0 && current_ == getPageCount()) {
    --current_;
    owes_report_ = true;
  }
  layOut();
}

NodePtr XPageView::getPage(int index) const {
  return index >= 0 && index < getPageCount() ? pages_[index] : nullptr;
}

void XPageView::scrollToPage(int index) {
  if (!getPage(index)) return;
  current_ = index;
  owes_report_ = true;
  scrollToPosition(-cornerOf(index), TURN_SECONDS);
}

void XPageView::jumpToPage(int index) {
  if (!getPage(index)) return;
  current_ = index;
  owes_report_ = true;
  jumpToPosition(-cornerOf(index));
  // A jump does not report a stop by itself.
  onStopped();
}

void XPageView::setContentSize(Size size) {
  XScrollView::setContentSize(size);
  layOut();
}

void XPageView::onDragEnded(Vec2 distance, Vec2 velocity) {
  // On a page 300 wide, a drag of -40 at -300 points a second counts as -40 - 30 = -70; that is
  // over 60, so the next page comes.
  const Vec2 swipe = distance + velocity * FLICK_SECONDS;
  const double forward = isHorizontal() ? -swipe.x : swipe.y;
  const double page_length = isHorizontal() ? getContentSize().width : getContentSize().height;
  const int next = current_ + (forward > 0 ? 1 : -1);
  if (std::abs(forward) > page_length * TURN_SHARE && getPage(next)) return scrollToPage(next);
  scrollToPosition(-cornerOf(current_), TURN_SECONDS);
}

void XPageView::onStopped() {
  XScrollView::onStopped();
  // The flag is cleared before the call, so a turn started by the listener owes its own report.
  if (std::exchange(owes_report_, false)) notify(page_listener_, *this, int{current_});
}

// A turn that finds no page to go to is left to the view around, such as a list the pages lie in.
bool XPageView::onWheel(double notches) {
  if (notches == 0) return false;
  const int next = current_ + (notches < 0 ? 1 : -1);
  if (!getPage(next)) return false;
  // During a turn further notches are swallowed, so that quick ones do not skip pages.
  if (!owes_report_) scrollToPage(next);
  return true;
}

Vec2 XPageView::cornerOf(int index) const {
  const Size page = getContentSize();
  if (isHorizontal()) return {page.width * index, 0};
  // Page 0 is on top: of three pages 100 high, it lies at 200 and page 2 at 0.
  return {0, getInnerContainerSize().height - page.height * (index + 1)};
}

void XPageView::layOut() {
  const Size size = getContentSize();
  const int count = getPageCount();
  setInnerContainerSize(isHorizontal() ? Size{size.width * count, 0} : Size{0, size.height * count});
  for (int index = 0; index < count; ++index) {
    pages_[index]->setAnchorPoint({});
    pages_[index]->setPosition(cornerOf(index));
  }
  jumpToPosition(-cornerOf(current_));
  // The jump has ended any glide that would have reported on arrival, so the report is made here.
  if (owes_report_) onStopped();
}

}  // namespace ostrel
