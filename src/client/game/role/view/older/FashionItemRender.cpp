/*
 * Builds one list row and fills it from a FashionRow whenever it is flushed. CreateChild makes the
 * item cell, the name text and three value texts, and OnFlush later writes into those same
 * widgets, so it must run first. The active flag comes from the flags object given at construction
 * and decides both the cell's greying and the colour of the values.
 */
#include "client/game/role/view/older/FashionItemRender.h"

#include <string>

#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double CELL_X = 10;
constexpr double CELL_Y = 9;
constexpr double NAME_X = 90;
constexpr double NAME_Y = 60;
constexpr double VALUE_X = 90;
constexpr double VALUE_Y = 20;
constexpr double VALUE_WIDTH = 76;
constexpr double TEXT_HEIGHT = 22;
constexpr std::array<const char*, 3> VALUE_NAMES{"lbl_maxhp", "lbl_gongji", "lbl_fangyu"};

}  // namespace

void FashionItemRender::CreateChild() {
  BaseRender::CreateChild();
  SetContentSize(WIDTH, HEIGHT);
  XLayout& view = *GetView();
  cell_.emplace();
  cell_->SetPosition(CELL_X, CELL_Y);
  view.addChild(cell_->GetView());
  name_ =
      XUI::CreateText(NAME_X, NAME_Y, WIDTH - NAME_X, TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::LEFT});
  name_->setAnchorPoint(0, 0);
  name_->setName("lbl_name");
  view.addChild(name_);
  // The columns start at x 90, 166 and 242, and the last one ends at 318, just inside the row's
  // width of 320.
  for (size_t i = 0; i < values_.size(); ++i) {
    values_[i] = XUI::CreateText(VALUE_X + VALUE_WIDTH * static_cast<double>(i), VALUE_Y, VALUE_WIDTH,
                                 TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::LEFT});
    values_[i]->setAnchorPoint(0, 0);
    values_[i]->setName(VALUE_NAMES[i]);
    view.addChild(values_[i]);
  }
}

void FashionItemRender::OnFlush() {
  const FashionRow* row = Data();
  // Without data the widgets keep what they last showed.
  if (row == nullptr) return;
  const bool is_active = flags_.GetFashionActFlag(row->part_type, row->index) == 1;
  name_->setString(row->name);
  cell_->SetData(CellItem{.item_id = row->active_stuff_id, .num = 1});
  cell_->MakeGray(!is_active);
  const Color3B color = is_active ? COLOR3B::GREEN : COLOR3B::GRAY;
  // The order must match VALUE_NAMES, since both are read by the same index.
  const std::array<int, 3> numbers{row->maxhp, row->gongji, row->fangyu};
  for (size_t i = 0; i < values_.size(); ++i) {
    values_[i]->setString(std::to_string(numbers[i]));
    values_[i]->setColor(color);
  }
}

}  // namespace ostrel
