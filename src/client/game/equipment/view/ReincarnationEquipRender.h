#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/equipment/EquipTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class ReincarnationSelectEquip;
class XImage;

// A row of the reincarnation page, with the suit's operator type and the suit's list position.
struct ReincarnRow {
  ReincarnItem item;
  int operatorType = ReincarnationEquipOperatorType::Composite;
  int position = 0;  // 1-based, of the row in its suit.
};

// A reincarnation row: a composition turns a picked bag piece and a material into the product, an advance a
// fixed piece and a material. A pick lives only until the row's next refresh.
class ReincarnationEquipRender : public RenderOf<ReincarnRow> {
 public:
  static constexpr int CELLS = 3;

  ReincarnationEquipRender();
  ~ReincarnationEquipRender() override;

  // The award for the role's profession (and sex), or none.
  std::optional<ItemEntry> GetEquipAwardsData() const;
  void SetSelectItemData(const ItemRecord& item);
  void ChangeLayout1SelectCellShow(const ItemRecord* item);
  void OnClickReincarEQCompose() const;
  void OnClickReincarEQAdvanced() const;
  // Opens the row's own picker on the row's type and circle.
  void OnClickAddAndChangeReincarEQ();
  ReincarnationSelectEquip* GetPicker() const { return reincarn_select_equip_.get(); }

  const std::optional<ItemRecord>& GetSelected() const { return select_equip_data_; }
  int GetAdvanceNeedItemId() const { return advance_need_item_id_; }
  bool GetRemindVisible() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  void UpdateLayoutView();
  void UpdateLayout1CompositeBtnShow();

  std::optional<ItemRecord> select_equip_data_;
  std::shared_ptr<XImage> remind_bg_sprite_;
  int64_t itemNeedCount_ = 0;
  int64_t itemHaveCount_ = 0;
  int advance_need_item_id_ = 0;
  std::array<std::optional<BaseCell>, CELLS> layout1_items_;
  std::array<std::optional<BaseCell>, CELLS> layout2_items_;
  std::unique_ptr<ReincarnationSelectEquip> reincarn_select_equip_;
};

}  // namespace ostrel
