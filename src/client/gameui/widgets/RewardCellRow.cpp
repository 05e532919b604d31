/*
 * Builds a row of item cells in Create and refills or hides them in each Show.
 */
#include "client/gameui/widgets/RewardCellRow.h"

#include <optional>

#include "client/game/common/CellItem.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// These are defined here, where BaseCell is complete, since destroying the unique_ptrs needs the
// full type.
RewardCellRow::RewardCellRow() = default;
RewardCellRow::~RewardCellRow() = default;
RewardCellRow::RewardCellRow(RewardCellRow&&) noexcept = default;
RewardCellRow& RewardCellRow::operator=(RewardCellRow&&) noexcept = default;

void RewardCellRow::Create(Node& parent, const UiConfig& place, const Options& options) {
  cells_.clear();
  if (!place) return;
  for (int i = 0; i < options.count; ++i) {
    auto cell = std::make_unique<BaseCell>();
    cell->SetIsShowEffect(true);
    cell->SetPosition(place->x + options.step * i, place->y);
    cell->GetView()->setScale(options.scale);
    parent.addChild(cell->GetView());
    cells_.push_back(std::move(cell));
  }
}

void RewardCellRow::Show(const std::vector<Json>& entries) {
  for (size_t i = 0; i < cells_.size(); ++i) {
    BaseCell& cell = *cells_[i];
    // An entry that yields no item hides its cell and leaves a gap, as the later ones do not move
    // up. Entries beyond the last cell are ignored.
    const std::optional<CellItem> item = i < entries.size() ? ToCellItem(AnyValue(entries[i])) : std::nullopt;
    cell.SetVisible(item.has_value());
    if (item) {
      cell.SetData(*item);
    } else {
      cell.ClearData();
    }
  }
}

const BaseCell* RewardCellRow::GetCell(int index) const {
  return index >= 0 && index < CellCount() ? cells_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace ostrel
