/*
 * Keeps the registered drags in order of registration, so where widgets overlap the earliest one
 * takes the drop. An entry in the list and the drag's manager_ pointer are set and cleared
 * together.
 */
#include "client/gameui/widgets/UiDragMgr.h"

#include <algorithm>
#include <cmath>

#include "client/gameui/widgets/UiDrag.h"

namespace ostrel {
namespace {

// The scale stretches the box from the corner that the widget has at full size. The edges are outside.
bool IsInDropBox(const Widget& widget, Vec2 point) {
  const Size size = widget.getContentSize();
  const Vec2 anchor = widget.getAnchorPoint();
  // At position (200, 100), size 100 x 50, anchor 0.5 and scale 1.5, the box runs from (150, 75)
  // to (300, 150). The point (290, 100) becomes (140, 25) and is inside.
  const Vec2 inside = point - widget.getPosition() + Vec2{anchor.x * size.width, anchor.y * size.height};
  return inside.x > 0 && inside.x < std::ceil(size.width * widget.getScaleX()) && inside.y > 0 &&
         inside.y < std::ceil(size.height * widget.getScaleY());
}

}  // namespace

UiDragMgr::UiDragMgr()
    : Singleton(this, "UiDragMgr", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {}

// The loop ends because Release calls RemoveUiDrag, which shortens the list.
UiDragMgr::~UiDragMgr() {
  while (!uidrag_list_.empty()) uidrag_list_.back()->Release();
}

void UiDragMgr::AddUiDrag(UiDrag* drag) {
  // A drag that already has a manager is passed over, which keeps duplicates out of the list.
  if (drag == nullptr || drag->manager_ != nullptr) return;
  drag->manager_ = this;
  uidrag_list_.push_back(drag);
}

void UiDragMgr::RemoveUiDrag(const UiDrag* drag) {
  const auto found = std::ranges::find(uidrag_list_, drag);
  if (found == uidrag_list_.end()) return;
  (*found)->manager_ = nullptr;
  uidrag_list_.erase(found);
}

UiDragMgr::Hit UiDragMgr::GetHitUiDrag(const UiDrag& from, Vec2 point) const {
  for (UiDrag* drag : uidrag_list_) {
    const WidgetPtr& widget = drag->GetUi();
    if (!widget || widget == from.GetUi() || widget->getParent() == nullptr || drag->IsLock()) continue;
    const Vec2 in_parent = widget->getParent()->convertToNodeSpace(point);
    if (IsInDropBox(*widget, in_parent)) return {drag, in_parent};
  }
  return {};
}

}  // namespace ostrel
