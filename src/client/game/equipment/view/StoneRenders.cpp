/*
 * Turns the packed gem fields of an equipment record into item ids and draws them in the gem
 * page's list rows. GemInSlot does the decoding for the rows here and for the page, so both read a
 * slot the same way. A row creates its cells once and then only refills or hides them.
 */
#include "client/game/equipment/view/StoneRenders.h"

#include "client/game/common/CellItem.h"
#include "client/game/equipment/EquipmentData.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int GEM_POSITION_MASK = 127;

int SlotField(const ItemRecord& equip, int slot) {
  switch (slot) {
    case 1:
      return equip.slot_1;
    case 2:
      return equip.slot_2;
    case 3:
      return equip.slot_3;
    case 4:
      return equip.slot_4;
    case 5:
      return equip.slot_5;
    // An unknown slot number reads as 0, which GemInSlot treats as empty.
    default:
      return 0;
  }
}

}  // namespace

std::optional<int> GemInSlot(const ItemRecord& equip, int slot) {
  // The bits above the low seven play no part in the position: a field of 131 gives position 3,
  // and 128 gives 0, an empty slot.
  const int position = SlotField(equip, slot) & GEM_POSITION_MASK;
  if (position == 0 || EquipmentData::Instance == nullptr) return std::nullopt;
  return EquipmentData::Instance->GetStoneSlotitem(slot, position);
}

StoneBagCell::StoneBagCell() {
  SetIsShowTips(false);
  IsShowSelectEffect(false);
}

const BaseCell* BsEquipRander::GetGemCell(int slot) const {
  if (slot < 1 || slot > GEM_SLOTS) return nullptr;
  const auto& cell = gems_[static_cast<size_t>(slot - 1)];
  return cell ? &*cell : nullptr;
}

void BsEquipRander::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_bsequip_cell");
  equip_.emplace();
  equip_->SetIsShowTips(false);
  equip_->SetPosition(where->x, where->y);
  GetView()->addChild(equip_->GetView());
  // Fills all five optionals; OnFlush dereferences them unchecked, so it relies on this having
  // run.
  for (int slot = 1; slot <= GEM_SLOTS; ++slot) {
    const UiConfig gem_where = ui.Ph("ph_bsequip_gem_" + std::to_string(slot));
    auto& cell = gems_[static_cast<size_t>(slot - 1)];
    cell.emplace();
    cell->SetIsShowTips(false);
    cell->SetPosition(gem_where->x, gem_where->y);
    cell->GetView()->setScale(GEM_SCALE);
    GetView()->addChild(cell->GetView());
  }
}

void BsEquipRander::OnFlush() {
  const ItemRecord* equip = Data();
  equip_->GetView()->setVisible(equip != nullptr);
  // Hiding the cells is enough for an empty row, as their old contents are overwritten or cleared
  // once the row gets a piece again.
  for (auto& cell : gems_) cell->GetView()->setVisible(equip != nullptr);
  if (equip == nullptr) {
    ui.Text("lbl_equip_name").setString({});
    return;
  }
  equip_->SetData(*equip);
  for (int slot = 1; slot <= GEM_SLOTS; ++slot) {
    auto& cell = gems_[static_cast<size_t>(slot - 1)];
    if (const auto gem = GemInSlot(*equip, slot)) {
      cell->SetData(CellItem{.item_id = *gem, .num = 1, .is_bind = false});
    } else {
      cell->ClearData();
    }
  }
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(equip->item_id);
  // The name is blank while the item has no configuration; the cells are drawn regardless.
  ui.Text("lbl_equip_name").setString(config != nullptr ? config->name : std::string());
}

}  // namespace ostrel
