/*
 * Keeps a row of reward cells that grows by one as a page shows more rewards and is otherwise
 * reused. Show makes or reuses a cell, stores the item id and amount in it, and leaves the text to
 * Label, which composes it from those two. A subscription to item configuration arrivals runs
 * Label again, so stored ids and amounts must stay current even in hidden cells.
 */
#include "client/game/task/view/TaskRewardCells.h"

#include "client/gameui/XUI.h"
#include "client/gameui/widgets/CommonCell.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr double CELL_HALF = 36;
constexpr double LABEL_GAP = 2;  // Between the cell's foot and its label.
constexpr double LABEL_H = 24;
constexpr double LABEL_MARGIN = 6;  // Keeps neighbouring labels apart.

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
  // Cells must be shown in order from 0: with two made, index 2 makes the third and index 3 is
  // ignored.
  if (index > cells_.size()) return;
  if (index == cells_.size()) {
    const double x = look_.x + look_.step * static_cast<double>(index);
    // The text is placed by its centre: 36 + 2 + 24 / 2 puts it 50 below the cell's centre.
    Cell made{.cell = std::make_unique<CommonCell>(),
              .count = XUI::CreateText(
                  x, look_.y - CELL_HALF - LABEL_GAP - LABEL_H / 2, look_.step - LABEL_MARGIN, LABEL_H, "",
                  {.h_alignment = TextHAlignment::CENTER, .font_size = look_.font_size})};
    if (!look_.cell_bg.empty()) made.cell->SetCellBg(look_.cell_bg);
    made.cell->SetAnchorPoint(0.5, 0.5);
    made.cell->SetPosition(x, look_.y);
    parent.addChild(made.cell->GetView());
    parent.addChild(made.count);
    cells_.push_back(std::move(made));
  }
  // Subscribes on the first Show, and again on the first one after Release.
  if (!config_arrivals_.IsActive()) {
    config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
      for (Cell& shown : cells_) Label(shown);
    });
  }
  Cell& shown = cells_[index];
  shown.cell->SetVisible(true);
  if (item) {
    shown.cell->SetData(*item);
    shown.item_id = item->item_id;
  }
  if (count) shown.amount = *count;
  Label(shown);
  shown.count->setVisible(true);
}

void TaskRewardCells::Release() {
  config_arrivals_.Reset();
  cells_.clear();
}

void TaskRewardCells::Label(Cell& shown) {
  // Without an id or a configuration the label has no name: an amount of 5 reads "x5".
  const ItemConfigRecord* config =
      shown.item_id != 0 ? ItemPort::Get().GetItemConfig(shown.item_id) : nullptr;
  shown.count->setString((config != nullptr ? config->name : "") + "x" + std::to_string(shown.amount));
}

}  // namespace ostrel
