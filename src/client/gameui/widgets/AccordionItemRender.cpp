/*
 * Sizes a list row, hangs the layout for its children behind it and frames it when it is selected,
 * if it has no such layout.
 */
#include "client/gameui/widgets/AccordionItemRender.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr int CHILD_VIEW_ZORDER = -1;
constexpr int SELECT_FRAME_ZORDER = 200;
constexpr double SELECT_FRAME_EXTRA_HEIGHT = 8;

}  // namespace

AccordionItemRender::AccordionItemRender(double width, double) : width_(width) {
  SetContentSize(width_, height_);
}

void AccordionItemRender::CreateChildView() {
  if (child_view_) return;
  child_view_ = XLayout::create(width_, height_);
  // The anchor is the top left corner, so the layout keeps its top edge when its height changes.
  child_view_->setAnchorPoint(0, 1);
  GetView()->addChild(child_view_, CHILD_VIEW_ZORDER);
}

void AccordionItemRender::CreateChild() {
  BaseRender::CreateChild();
  // A derived constructor can change height_ only after the base constructor has applied 50, so
  // the size is set again here.
  SetContentSize(width_, height_);
}

void AccordionItemRender::CreateSelectEffect() {
  if (!IsChild()) return;
  select_effect_ =
      XUI::CreateImageViewScale9(width_ / 2, height_ / 2, width_, height_ + SELECT_FRAME_EXTRA_HEIGHT,
                                 ResPath::GetCommon("cell_select_bg"));
  if (select_effect_) GetView()->addChild(select_effect_, SELECT_FRAME_ZORDER, SELECT_FRAME_ZORDER);
}

}  // namespace ostrel
