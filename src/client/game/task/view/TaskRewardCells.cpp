#include "client/game/task/view/TaskRewardCells.h"

#include "client/gameui/XUI.h"
#include "client/gameui/widgets/CommonCell.h"

namespace ostrel {
namespace {

constexpr double COUNT_OFFSET_X = 45;  // The amount stands right of its cell.
constexpr double COUNT_W = 100, COUNT_H = 24;

}  // namespace

TaskRewardCells::TaskRewardCells(Look look) : look_(std::move(look)) {}

TaskRewardCells::~TaskRewardCells() = default;

void TaskRewardCells::HideAll() {
  for (Cell& shown : cells_) {
    shown.cell->SetVisible(false);
    shown.count->setVisible(false);
  }
}

void TaskRewardCells::Show(XLayout& parent, size_t index, const std::optional<CellItem>& item,
                           const std::optional<int64_t>& count) {
  if (index > cells_.size()) return;
  if (index == cells_.size()) {
    const double x = look_.x + look_.step * static_cast<double>(index);
    Cell made{.cell = std::make_unique<CommonCell>(),
              .count = XUI::CreateText(x + COUNT_OFFSET_X, look_.y, COUNT_W, COUNT_H, "",
                                       {.font_size = look_.font_size})};
    if (!look_.cell_bg.empty()) made.cell->SetCellBg(look_.cell_bg);
    made.cell->SetAnchorPoint(0.5, 0.5);
    made.cell->SetPosition(x, look_.y);
    made.count->setAnchorPoint(0, 0.5);
    parent.addChild(made.cell->GetView());
    parent.addChild(made.count);
    cells_.push_back(std::move(made));
  }
  Cell& shown = cells_[index];
  shown.cell->SetVisible(true);
  if (item) shown.cell->SetData(*item);
  if (count) shown.count->setString("x" + std::to_string(*count));
  shown.count->setVisible(true);
}

}  // namespace ostrel
