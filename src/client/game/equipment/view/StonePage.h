#pragma once

#include <array>
#include <optional>

#include "client/game/common/ItemTipParam.h"
#include "client/game/equipment/view/EquipmentPage.h"
#include "client/game/equipment/view/StoneRenders.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class EquipmentView;

// The gem inlay page: a piece of equipment, worn or in the bag, chosen from a list, the gems of its five gem
// slots and the gems of the bag that fit it. Inlaying and taking out go through the item tip, which the
// page's cells open with the hole, the source and the piece's series.
class StonePage : public EquipmentPage {
 public:
  static constexpr int SLOTS = 5;
  static constexpr int SOURCE_WORN = 1;
  static constexpr int SOURCE_BAG = 2;
  // The refresh that rebuilds the equipment list from the current source.
  static constexpr std::string_view STONE_EQ_CHANGE = "stone_eq_change";

  explicit StonePage(EquipmentView& view) : view_(view) {}
  ~StonePage() override;

  void Build() override;                         // StoneInit
  void Flush(const FlushParams& keys) override;  // StoneOnFlush
  void Release() override;                       // StoneDelete

  void SelectSource(int source);  // 1 worn, 2 bag.
  void SelectRow(int row);        // 1.., as the equipment list counts.
  void OnClickSlot(int slot);     // 1..5: opens the tip of the gem inlaid there.
  void OnClickBagGem(int index);  // 1..: opens the tip of the bag gem there.
  // The two actions of the tips that the cells open: a bag gem goes into the hole of its row of the chosen
  // piece, and the gem of a slot comes out. Nothing without a chosen piece.
  void InlayGem(const ItemRecord& gem) const;
  void TakeOffGem(int slot) const;

  int GetSource() const { return source_; }
  int GetRow() const { return row_; }
  const std::optional<ItemRecord>& GetChosen() const { return chosen_; }
  // What the tips opened by the page's cells carry.
  ItemTipParam TipParam(int hole) const;
  BaseCell* GetSlotCell(int slot);
  BaseCell* GetChosenCell() { return chosen_cell_ ? &*chosen_cell_ : nullptr; }
  ListOf<StoneBagCell>* GetGemList() { return gems_ ? &*gems_ : nullptr; }
  ListOf<BsEquipRander>* GetEquipList() { return equips_ ? &*equips_ : nullptr; }
  Tabbar* GetSourceTabs() { return tabs_ ? &*tabs_ : nullptr; }

 private:
  void FlushCurStoneView();
  void FlushEquipList();
  void FlushBagGems();

  EquipmentView& view_;
  bool built_ = false;
  int source_ = SOURCE_WORN;
  int row_ = 1;
  std::optional<ItemRecord> chosen_;
  std::array<std::optional<BaseCell>, SLOTS> slots_;
  std::optional<BaseCell> chosen_cell_;
  std::optional<ListOf<StoneBagCell>> gems_;
  std::optional<ListOf<BsEquipRander>> equips_;
  std::optional<Tabbar> tabs_;
  std::vector<Subscription> changes_;
};

}  // namespace ostrel
