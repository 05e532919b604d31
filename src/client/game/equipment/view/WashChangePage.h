#pragma once

#include <optional>

#include "client/game/equipment/view/EquipmentPage.h"
#include "client/gameui/widgets/BaseGrid.h"

namespace ostrel {

class EquipmentView;

// A bag cell of the wash-transfer list: a tap opens the item's tip with its put-in button.
class WashPutInCell : public GridCell {
 public:
  WashPutInCell() { SetItemTipFrom(ItemTipFrom::FROM_WASH_CHANGE_PUTIN); }
};

// The wash-transfer page: the player puts a source and then a target of the same item type in through their
// item tips, sees the target as it would be with the source's four wash lines, and sends the transfer. The
// picks live in the equipment store; the page redraws everything at each of its refreshes.
class WashChangePage : public EquipmentPage {
 public:
  static constexpr int GRID_COLUMNS = 3;
  static constexpr int GRID_ROWS = 3;
  static constexpr double DESC_WIDTH = 230;

  explicit WashChangePage(EquipmentView& view) : view_(view) {}
  ~WashChangePage() override;

  void Build() override;  // InitWashChange
  void Flush(const FlushParams&) override { FlushWashChangeView(); }
  void Release() override;  // DeleteWashChangeCallBack
  void OnShowIndex(int index) override;

  void FlushWashChangeView();
  void OnClickWashChange() const;
  void OnClickCost();

  GridOf<WashPutInCell>* GetGrid() { return list_grid_ ? &*list_grid_ : nullptr; }
  GridCell* GetSourceCell() { return source_cell_ ? &*source_cell_ : nullptr; }
  GridCell* GetTargetCell() { return target_cell_ ? &*target_cell_ : nullptr; }
  GridCell* GetPreviewCell() { return preview_cell_ ? &*preview_cell_ : nullptr; }
  int GetUseCost() const { return useWashChangeCost_; }

 private:
  void CreatePickCell(std::optional<GridCell>& cell, std::string_view placeholder, int op_type);
  void CreateDescription();
  void FlushWashChangeCell();
  void FlushWashChangeCost();

  EquipmentView& view_;
  int useWashChangeCost_ = 0;
  std::optional<GridOf<WashPutInCell>> list_grid_;
  std::optional<GridCell> source_cell_, target_cell_, preview_cell_;
};

}  // namespace ostrel
