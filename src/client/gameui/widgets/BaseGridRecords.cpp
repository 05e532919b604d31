// A grid's records and its selection.

#include <algorithm>

#include "client/gameui/widgets/BaseGrid.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

// A copy of an item's record with another count, and of the same type where that has a count.
AnyValue CopyWithCount(const AnyValue& record, int64_t count) {
  if (const auto* held = record.As<ItemRecord>()) {
    ItemRecord copy = *held;
    copy.num = count;
    return copy;
  }
  std::optional<CellItem> item = ToCellItem(record);
  if (!item) return record;
  item->num = count;
  return item;
}

// The same, but the record itself is changed where it can be, so that its owner sees the new count.
AnyValue ChangeCount(const AnyValue& record, int64_t count) {
  if (auto* held = record.As<ItemRecord>()) {
    held->num = count;
  } else if (auto* item = record.As<CellItem>()) {
    item->num = count;
  } else {
    return CopyWithCount(record, count);
  }
  return record;
}

int64_t CountOf(const AnyValue& record) {
  return ToCellItem(record).value_or(CellItem()).num;
}

void Lock(BaseRender& cell, bool is_lock) {
  if (auto* item_cell = dynamic_cast<BaseCell*>(&cell)) item_cell->SetIsLock(is_lock);
}

}  // namespace

void BaseGrid::SetDataList(Records data_list) {
  std::erase_if(data_list, [](const auto& entry) { return !entry.second; });
  const auto alive = lifetime_.Watch();
  if (show_has_data_cell) FitToRecords(static_cast<int>(data_list.size()));
  if (alive.expired()) return;
  cell_data_list_ = std::move(data_list);
  has_data_list_ = true;
  // A copy, since a cell that refreshes at once may change the grid or destroy it.
  for (const auto& [index, cell] : std::map(cells_)) {
    ShowRecord(*cell, index);
    if (alive.expired()) return;
  }
}

void BaseGrid::UpdateOneCell(int index, AnyValue data) {
  if (data) {
    cell_data_list_[index] = data;
  } else {
    cell_data_list_.erase(index);
  }
  const CellPtr cell = ShareCell(index);
  if (!cell) return;
  ShowOrHide(*cell, data);
  cell->SetData(std::move(data));
}

void BaseGrid::ClearCellData(int index) {
  cell_data_list_.erase(index);
  const CellPtr cell = ShareCell(index);
  if (!cell) return;
  ShowOrHide(*cell, {});
  cell->ClearData();
}

void BaseGrid::MoveCellDataToGrid(const GridMove& move) {
  const CellPtr from = ShareCell(move.fromIndex);
  const CellPtr to = move.toGrid != nullptr ? move.toGrid->ShareCell(move.toIndex) : nullptr;
  // Moving a record onto itself would lose it.
  if (!from || !to || from == to || !from->GetData()) return;
  Lock(*from, move.isNeedLock);
  const bool is_merge = move.moveType == GridMoveType::MERGE;
  if (is_merge && !to->GetData()) return;

  const AnyValue record = from->GetData();
  const int64_t count = CountOf(record);
  AnyValue arriving = record;
  AnyValue staying;
  if (is_merge) {
    Lock(*to, false);
    arriving = ChangeCount(to->GetData(), CountOf(to->GetData()) + count);
  } else if (move.moveType == GridMoveType::COPY) {
    arriving = CopyWithCount(record, move.num.value_or(count));
  } else if (move.moveType == GridMoveType::SPLIT) {
    // A split takes no more than the source holds, and never adds to it.
    const int64_t taken = std::clamp<int64_t>(move.num.value_or(count), 0, std::max<int64_t>(count, 0));
    arriving = CopyWithCount(record, taken);
    const int64_t rest = std::max<int64_t>(count - taken, 0);
    staying = ChangeCount(record, rest);
    if (rest == 0) Lock(*from, true);
  }
  if (auto* target = dynamic_cast<BaseCell*>(to.get()); target != nullptr && !is_merge) {
    target->SetFromIndex(move.fromIndex);
  }

  const auto alive = lifetime_.Watch();
  move.toGrid->UpdateOneCell(move.toIndex, arriving);
  if (alive.expired() || move.moveType == GridMoveType::COPY) return;
  staying ? UpdateOneCell(move.fromIndex, staying) : ClearCellData(move.fromIndex);
}

BaseRender* BaseGrid::GetFirstCellByItemId(int item_id) const {
  for (const auto& [index, cell] : cells_) {
    const auto* item_cell = dynamic_cast<const BaseCell*>(cell.get());
    const std::optional<CellItem> item =
        item_cell != nullptr ? item_cell->GetItem() : ToCellItem(cell->GetData());
    if (item && item->item_id == item_id) return cell.get();
  }
  return nullptr;
}

BaseRender* BaseGrid::GetFirstEmptyCell() const {
  // A grid of given positions may start at 1.
  for (int index = cells_.contains(0) ? 0 : 1; BaseRender* cell = GetCell(index); ++index) {
    const auto* item_cell = dynamic_cast<const BaseCell*>(cell);
    if (!cell->GetData() && (item_cell == nullptr || item_cell->GetIsOpen())) return cell;
  }
  return nullptr;
}

void BaseGrid::CanSelectNilData(bool value) {
  for (const auto& [index, cell] : std::map(cells_)) cell->SetIgnoreDataToSelect(value);
}

void BaseGrid::SelectCellByIndex(int index) {
  const CellPtr cell = ShareCell(index);
  const auto alive = lifetime_.Watch();
  const std::function<bool()> may_click = can_click_item_;
  if (!cell || (may_click && !may_click()) || alive.expired()) return;
  // The guard may have changed the grid: a cell that has gone since is not selected.
  if (ShareCell(index) == cell) SelectCellHandler(cell);
}

void BaseGrid::CancleSelectCurCell() {
  if (const CellPtr cell = std::exchange(cur_cell_, nullptr)) cell->SetSelect(false);
}

std::vector<BaseRender*> BaseGrid::GetMultiSelectCell() const {
  std::vector<BaseRender*> selected;
  for (const auto& [index, cell] : cells_) {
    if (cell->IsSelect()) selected.push_back(cell.get());
  }
  return selected;
}

void BaseGrid::ShowRecord(BaseRender& cell, int index) {
  const auto found = cell_data_list_.find(index);
  const AnyValue record = found != cell_data_list_.end() ? found->second : AnyValue();
  ShowOrHide(cell, record);
  cell.SetData(record);
}

// Once the grid has records, an empty cell shows only when empty cells are to be seen.
void BaseGrid::ShowOrHide(BaseRender& cell, const AnyValue& record) const {
  if (has_data_list_) cell.SetVisible(record || show_null_data_cell);
}

void BaseGrid::SelectCellHandler(const CellPtr& cell) {
  const auto alive = lifetime_.Watch();
  std::optional<int> open_limit;
  if (is_multi_select_ && cell->IsSelect()) {
    cell->SetSelect(false);
  } else {
    if (cell->GetName() == GRID_TYPE_BAG || cell->GetName() == GRID_TYPE_STORAGE)
      open_limit = GetMaxOpenIndex();
    const CellPtr previous = std::exchange(cur_cell_, cell);
    if (previous && !is_multi_select_) previous->SetSelect(false);
    cell->SetSelect(true);
  }
  if (alive.expired()) return;
  if (const SelectCallback callback = select_callback_) callback(*cell, open_limit);
}

}  // namespace ostrel
