/*
 * Fills a popup with candidate bag pieces and passes the confirmed one back to the composition row
 * that opened it. The opener sets the type, the circle and the owner; a refresh then asks
 * ComposeRules for the matching pieces and gives them to the grid, whose cells draw themselves
 * from their own record. Confirming reads the grid's current cell, asks a second time when the
 * piece counts as washed, and ends in HandOver, which tells the owner and closes the popup.
 */
#include "client/game/equipment/view/ReincarnationSelectEquip.h"

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposeRules.h"
#include "client/game/equipment/view/ReincarnationEquipRender.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XText.h"

namespace ostrel {

// A cell.

void ReincarnationSelectEquipRander::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_select_cell");
  cell_.emplace();
  cell_->SetIsShowTips(false);
  cell_->SetEventEnabled(false);
  cell_->SetPosition(where->x, where->y);
  GetView()->addChild(cell_->GetView());
}

void ReincarnationSelectEquipRander::OnFlush() {
  const ItemRecord* item = Data();
  if (item == nullptr) {
    // A cell without a record must lose both its picture and its name, or the piece it showed
    // before a list change would stay visible.
    cell_->ClearData();
    ui.Text("txt_item_name").setString("");
    return;
  }
  cell_->SetData(*item);
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item->item_id);
  XText& name = ui.Text("txt_item_name");
  name.setString(config != nullptr ? config->name : "");
  // The name comes from ItemPort but the colour from ItemData, so either can be absent without the
  // other. White stands in when there is no store, no configuration or an empty colour.
  std::string color;
  if (ItemData::Instance != nullptr) {
    if (const ItemConfig* full = ItemData::Instance->GetItemConfig(item->item_id)) color = full->color;
  }
  name.setColor(color.empty() ? COLOR3B::WHITE : Str2C3b(color));
}

// The picker.

ReincarnationSelectEquip::ReincarnationSelectEquip() {
  config_tab = {{"reincar_quipe_select_ui_cfg", "layout_reincar_select", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

ReincarnationSelectEquip::~ReincarnationSelectEquip() = default;

void ReincarnationSelectEquip::setEquipTypeAndLevel(int equip_type, int equip_circle) {
  equip_type_ = equip_type;
  equip_circle_ = equip_circle;
}

std::vector<ItemRecord> ReincarnationSelectEquip::GetNeedShowEquipData() const {
  if (EquipmentCtrl::Instance == nullptr) return {};
  return ComposeRules::ReincarnCandidates(EquipmentCtrl::Instance->Data(), equip_type_, equip_circle_);
}

void ReincarnationSelectEquip::LoadCallBack(int, int loaded_times) {
  // A repeated load keeps the existing grid; it is built again only if it has been released.
  if (loaded_times != 1 && item_grid_) return;
  const UiConfig place = ui.Ph("ph_item_list");
  item_grid_.emplace();
  // Four columns by two rows on two pages make 16 cells.
  const auto grid = item_grid_->CreateCells({.cell_count = COLUMNS * ROWS * ReincarnatEQMaxPage,
                                             .col = COLUMNS,
                                             .row = ROWS,
                                             .w = place->w,
                                             .h = place->h,
                                             .ui_config = ui.Ph("ph_item_cell")});
  if (grid) {
    grid->setPosition({place->x, place->y});
    ui.Layout("layout_reincar_select").addChild(grid);
  }
  storage_radio_.emplace();
  storage_radio_->SetRadioButton(ui.Layout("layout_bag_grid_page"));
  storage_radio_->SetSelectCallback([this](int page) { SelectEquipRadioHandler(page); });
  // The grid receives the address of the radio held in this object, which is why ReleaseCallBack
  // drops the grid before the radio.
  item_grid_->SetRadioBtn(&*storage_radio_);
  ui.OnClick("btn_sure", [this] { OnClickBtn(); });
}

void ReincarnationSelectEquip::OnFlush(const FlushParams&, int) {
  UpdateItemBagShow();
}

void ReincarnationSelectEquip::UpdateItemBagShow() {
  if (!item_grid_) return;
  item_grid_->SetDataList(GetNeedShowEquipData());
  item_grid_->ChangeToPage(1);
}

void ReincarnationSelectEquip::SelectEquipRadioHandler(int page) {
  if (item_grid_) item_grid_->ChangeToPage(page);
}

void ReincarnationSelectEquip::OnClickBtn() {
  auto* cell = item_grid_ ? static_cast<ReincarnationSelectEquipRander*>(item_grid_->GetCurCell()) : nullptr;
  const ItemRecord* item = cell != nullptr ? cell->Data() : nullptr;
  if (item == nullptr) {
    SysMsgCtrl::ErrorRemind(Language::Text("ComposeView", "ItemGiftErrTip"));
    return;
  }
  // Copied because the pointer leads into a grid cell, and a refresh of the list may change that
  // cell while the alert is waiting for an answer. The alert's callback keeps its own copy.
  const ItemRecord picked = *item;
  if (CommonDataManager::IsWashEquip(picked) > 0) {
    if (!alert_) alert_ = NewView<Alert>();
    alert_->SetLableString(Language::Text("ComposeView", "ReincarSelectWashTips"));
    alert_->SetOkFunc([this, picked] { HandOver(picked); });
    alert_->Open();
    return;
  }
  HandOver(picked);
}

void ReincarnationSelectEquip::HandOver(const ItemRecord& item) {
  if (owner_Obj_ != nullptr) owner_Obj_->SetSelectItemData(item);
  // Forgetting the owner makes a second confirmation harmless to the row: it would only close the
  // popup. The opener has to set the owner again for another pick.
  owner_Obj_ = nullptr;
  Close();
}

// Type and circle return to 0, for which the candidate list is empty, so setEquipTypeAndLevel must
// run again after a release.
void ReincarnationSelectEquip::ReleaseCallBack() {
  item_grid_.reset();
  storage_radio_.reset();
  alert_.reset();
  owner_Obj_ = nullptr;
  equip_type_ = 0;
  equip_circle_ = 0;
}

}  // namespace ostrel
