#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/equipment/view/EquipmentPage.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/GridScroll.h"
#include "client/gameui/widgets/RadioButton.h"
#include "client/gameui/widgets/Tabbar.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class EquipmentView;

// The wash page: pick one piece, worn or in the bag, spend primary stones (lines 1 to 3 rolled anew) or a
// higher stone (one chosen line), compare the pending lines with the current ones, then keep the new or the
// old. The pending lines live in the equipment store; while they wait, the window's guard keeps the
// selection from changing.
class WashPage : public EquipmentPage {
 public:
  static constexpr int WORN_CELLS = 11;  // Worn positions 0..10.
  static constexpr double BAG_LINE_DISTANCE = 75;
  static constexpr double STONE_FONT_SIZE = 18;
  static constexpr int PRIMARY_ROWS = 3;

  explicit WashPage(EquipmentView& view) : view_(view) {}
  ~WashPage() override;

  void Build() override;                         // InitWash
  void Flush(const FlushParams& keys) override;  // FlushWash
  void Release() override;                       // ReleaseWash

  // Redraws the pending lines and the buttons that go with them.
  void UpdateEquipWashAttrList();

  const std::optional<ItemRecord>& GetSelected() const { return cur_wash_equip_data_; }
  int GetSelectStone() const { return SelectStone_; }
  int GetAttrSelectIndex() const { return cur_attr_select_index_; }
  bool IsPrimary() const { return isPrimary_; }
  GridOf<BaseCell>* GetWornGrid() { return worn_grid_ ? &*worn_grid_ : nullptr; }
  GridScrollOf<BaseCell>* GetBagList() { return bag_list_ ? &*bag_list_ : nullptr; }
  Tabbar* GetTabbar() { return tabbar_.get(); }
  RadioButton* GetAttrRadio() { return attr_radio_ ? &*attr_radio_ : nullptr; }

  // Controls.
  void OnSelectInnerTab(int index);
  void SelectWashCellCallBack(BaseCell& cell);
  void SelectCellCallBack(BaseCell* item);
  void SelectCurAttrRadioHandler(int index);
  void HookStateChange();
  void OnClickCostYB();
  void OnClickWash() const;
  void OnClickContinueWash() const;
  static void OnClickChange();

 private:
  void InitTabbar();
  void UpdateWashList();
  void UpdateBagGrid();
  void FlushSelectCell();
  void UpdateCurAttrList();
  void FlushCostConsume();
  void SendWash(Identity series) const;
  std::array<int32_t, 4> GetWashAttrList() const;

  EquipmentView& view_;
  std::optional<ItemRecord> cur_wash_equip_data_;
  int SelectStone_ = 1;
  bool isPrimary_ = true;
  bool isHigher_ = false;
  int cur_attr_select_index_ = 1;
  int useCost_ = 0;
  std::unique_ptr<Tabbar> tabbar_;
  std::optional<GridOf<BaseCell>> worn_grid_;
  std::optional<GridScrollOf<BaseCell>> bag_list_;
  std::optional<BaseCell> select_cell_;
  std::optional<RadioButton> attr_radio_;
};

}  // namespace ostrel
