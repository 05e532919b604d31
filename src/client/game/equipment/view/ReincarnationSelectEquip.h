#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/RadioButton.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class Alert;
class ReincarnationEquipRender;

// A cell of the picker: the piece (no tip, no touch, so that the tap picks the cell) and its name in its
// colour.
class ReincarnationSelectEquipRander : public RenderOf<ItemRecord> {
 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

// The picker of a reincarnation composition row: the bag pieces of the row's item type and circle, in two
// pages of eight, and a confirm button that hands the picked one to the row. It has no view name; the row
// makes and opens it.
class ReincarnationSelectEquip : public XuiBaseView {
 public:
  static constexpr int ReincarnatEQMaxPage = 2;
  static constexpr int COLUMNS = 4;
  static constexpr int ROWS = 2;

  ReincarnationSelectEquip();
  ~ReincarnationSelectEquip() override;

  void setEquipTypeAndLevel(int equip_type, int equip_circle);
  void setOwnerObj(ReincarnationEquipRender* owner) { owner_Obj_ = owner; }
  ReincarnationEquipRender* GetOwner() const { return owner_Obj_; }

  // Counted from 0; nothing when the type or the circle is 0.
  std::vector<ItemRecord> GetNeedShowEquipData() const;
  void UpdateItemBagShow();
  void SelectEquipRadioHandler(int page);
  void OnClickBtn();

  GridOf<ReincarnationSelectEquipRander>* GetGrid() { return item_grid_ ? &*item_grid_ : nullptr; }
  Alert* GetAlert() const { return alert_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void HandOver(const ItemRecord& item);

  int equip_type_ = 0;
  int equip_circle_ = 0;
  ReincarnationEquipRender* owner_Obj_ = nullptr;
  std::optional<GridOf<ReincarnationSelectEquipRander>> item_grid_;
  std::optional<RadioButton> storage_radio_;
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
