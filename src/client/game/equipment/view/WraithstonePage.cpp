/*
 * Shows the stones inlaid in one chosen equipment location, lists the bag's stones beside them and
 * sends the upgrade requests. Build creates the widgets, sets built_ and fills them once;
 * afterwards Flush, a press on a location or a change of the bag redraws parts of the page. The
 * redraws share chosen_, which counts from 1: it picks the record for the holes and goes, less
 * one, into the tips and requests. The methods that fill the holes, attributes, bag stones and
 * shop rows return early while built_ is false, because their widgets exist only between Build and
 * Release.
 */
#include "client/game/equipment/view/WraithstonePage.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/BagIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/wraithstone/WraithstoneCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/TowerPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_ly007";
constexpr std::string_view SHOP_PANEL = "layout_ly005";
constexpr int ITEM_DIAMOND = 105;  // The item type of a wraith stone.
constexpr double DESCRIBE_FONT_SIZE = 18;
constexpr double ATTR_ROW_SPACING = 2;
constexpr double ATTR_MARGIN = 5;
constexpr double SHOP_ROW_SPACING = 5;
// Compared with location indexes that count from 1, as in chosen_, not with the zero-based
// positions sent in requests.
constexpr int DECORATION = static_cast<int>(STONE_EQUIP_INDEX::Decoration);
constexpr int LOCATIONS = static_cast<int>(STONE_EQUIP_INDEX::TotalCount);

// May be null, so callers test the result before they read from it.
const WraithstoneData* Inlays() {
  return WraithstoneData::Instance;
}

// Takes an index counted from 1. Without inlay data a location counts as open, so a press is not
// refused for want of data.
bool IsOpen(int location_index) {
  return Inlays() == nullptr || Inlays()->IsLocationOpen(location_index, TowerPort::Get().GetMaxTowerFloor());
}

}  // namespace

WraithstonePage::~WraithstonePage() = default;

// Building.

void WraithstonePage::Build() {
  UiNodes& ui = view_.ui;
  XLayout& root = ui.Layout(PAGE_ROOT);
  chosen_ = 1;
  // Cells are appended in index order, so location 3 stands at locations_[2]; GetLocationCell
  // relies on this.
  for (int index = 1; index <= LOCATIONS; ++index) {
    const UiConfig where = ui.Ph("ph_qhcell_" + std::to_string(index));
    auto cell = std::make_shared<WraithstoneRender>();
    cell->SetIsUseStepCalc(false);
    cell->SetPosition(where->x, where->y);
    cell->AddClickEventListener([this, index](BaseRender&) { OnClickLocation(index); });
    // The decoration's cell is hidden but still created, which keeps vector position and location
    // number in step.
    cell->SetVisible(index != DECORATION);
    root.addChild(cell->GetView());
    cell->SetData(index);
    locations_.push_back(std::move(cell));
  }
  locations_.front()->SetSelect(true);
  for (int hole = 1; hole <= static_cast<int>(holes_.size()); ++hole) {
    const UiConfig where = ui.Ph("ph_item_bg_" + std::to_string(hole));
    auto& cell = holes_[static_cast<size_t>(hole - 1)];
    cell.emplace();
    cell->SetBindIconVisible(false);
    cell->SetItemTipFrom(ItemTipFrom::FROME_EQUIP_STONE);
    cell->SetPosition(where->x, where->y);
    root.addChild(cell->GetView());
    ui.OnClick("btn_upgrade_" + std::to_string(hole), [this, hole] { OnClickUpgrade(hole); });
  }
  const UiConfig grid = ui.Ph("ph_btn_list");
  materials_.emplace();
  root.addChild(materials_->Create(grid->x + grid->w / 2, grid->y + grid->h / 2, grid->w, grid->h, GRID_COLUMNS,
                                   GRID_LINE_DISTANCE));
  // Picking a stone in this grid changes nothing on the page; the stones act through the tips set
  // up in addWraithstoneMaterials.
  materials_->SetSelectCallBack([](BaseCell*) {});
  attrs_.emplace();
  attrs_->CreateView(ui.Ph("ph_mind_activity_list"), {.ui_config = ui.Ph("ph_mind_activity_render")});
  attrs_->SetItemsInterval(ATTR_ROW_SPACING);
  attrs_->SetMargin(ATTR_MARGIN);
  attrs_->SetJumpDirection(ListView::Top);
  root.addChild(attrs_->GetView());
  shop_.emplace();
  shop_->CreateView(ui.Ph("ph_usePanel"), {.ui_config = ui.Ph("ph_useRender")});
  shop_->SetItemsInterval(SHOP_ROW_SPACING);
  ui.Layout(SHOP_PANEL).addChild(shop_->GetView());
  RichTextUtil::ParseRichText(ui.Rich("rich_wraithstone_describe"),
                              Language::Text("WraithStone", "WraithstoneDescribe"), DESCRIBE_FONT_SIZE,
                              COLOR3B::COLOR_FFF7D8);
  ui.OnClick("btn_god_wraithstone", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("WraithStone", "WraithstoneContent"),
                                    Language::Text("WraithStone", "WraithstoneTitle"));
    }
  });
  ui.OnClick("btn_purchase", [this] { ShowShop(true); });
  ui.OnClick("btn_cancel", [this] { ShowShop(false); });
  ShowShop(false);
  // The callback captures this, so the subscription is held in a member and ended in Release
  // before the grid it fills is destroyed.
  bag_notice_ = EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange&) { addWraithstoneMaterials(); });
  // Must come before the first fills: three of the four calls below return at once while it is
  // false.
  built_ = true;
  UpdateLocationCells();
  UpdateWraithstoneCell();
  UpdatePropertyTotal();
  addWraithstoneMaterials();
}

// Ends the bag notice first, then empties the containers. Clearing locations_ matters for a later
// Build, which appends cells and expects location 1 at the front.
void WraithstonePage::Release() {
  bag_notice_.Reset();
  locations_.clear();
  for (auto& cell : holes_) cell.reset();
  materials_.reset();
  attrs_.reset();
  shop_.reset();
  built_ = false;
}

// Reacts only to this page's own tab index. The refresh goes through the window with the equipment
// key rather than by calling the update methods here.
void WraithstonePage::OnShowIndex(int index) {
  if (index != TabIndex::equipment_wraithstone) return;
  ShowShop(false);
  view_.Flush(TabIndex::equipment_wraithstone, EquipmentCtrl::UPDATE_EQUIP_VIEW);
}

// Refreshing.

void WraithstonePage::Flush(const FlushParams& keys) {
  // The two keys are tested separately, so a flush that carries both runs both blocks.
  if (keys.Has(EquipmentWindow::ALL)) {
    UpdateWraithstoneCell();
    UpdatePropertyTotal();
    addWraithstoneMaterials();
    WraithstoneFlushView();  // The item-configuration notices come with this key.
  }
  if (keys.Has(EquipmentCtrl::UPDATE_EQUIP_VIEW)) {
    UpdateLocationCells();
    WraithstoneFlushView();
    addWraithstoneMaterials();
  }
  // Every refresh closes the shop unless it asks for it.
  ShowShop(keys.Has(EquipmentCtrl::OPEN_WRAITHSTONE_SHOP));
}

// Flushing a cell works out its lock and red dot again. The data pointer can be followed without a
// test because Build gives each cell its index before storing it.
void WraithstonePage::UpdateLocationCells() {
  for (const auto& cell : locations_) {
    cell->Flush();
    cell->SetSelect(*cell->Data() == chosen_);
  }
}

// A locked location leaves chosen_ untouched, so the holes and tips go on describing the earlier
// choice. An open one becomes the choice before anything is redrawn, since the updates below read
// chosen_.
void WraithstonePage::OnClickLocation(int location_index) {
  if (!IsOpen(location_index)) {
    // The floor falls back to 0 when the data gives none for this location.
    const int floor = Inlays() != nullptr ? Inlays()->IsOpenNowTower(location_index).value_or(0) : 0;
    SysMsgCtrl::FloatingTopRightText(Language::Format("WraithStone", "NoOpenTitle", floor));
    GetLocationCell(location_index)->SetSelect(false);
    return;
  }
  chosen_ = location_index;
  for (const auto& cell : locations_) cell->SetSelect(*cell->Data() == chosen_);
  // Picture names count from 0: location 1 loads 0_equip_ta_0.
  view_.ui.Image("img_home").loadTexture(ResPath::GetCommon("0_equip_ta_" + std::to_string(chosen_ - 1)));
  UpdateWraithstoneCell();
  addWraithstoneMaterials();  // Their tips inlay at the chosen location.
}

// Location and hole count from 1 on the page and from 0 in the request: hole 2 of location 3 is
// sent as 2 and 1.
void WraithstonePage::OnClickUpgrade(int hole) const {
  WraithstoneCtrl::SendWraithstonUpgrade(chosen_ - 1, hole - 1);
}

void WraithstonePage::ShowShop(bool shown) {
  view_.ui.Layout(SHOP_PANEL).setVisible(shown);
}

bool WraithstonePage::IsShopShown() const {
  return view_.ui.Layout(SHOP_PANEL).isVisible();
}

// Null outside 1 to the number of cells, and therefore for any index before Build or after
// Release.
WraithstoneRender* WraithstonePage::GetLocationCell(int location_index) const {
  if (location_index < 1 || location_index > static_cast<int>(locations_.size())) return nullptr;
  return locations_[static_cast<size_t>(location_index - 1)].get();
}

// Null for a hole outside 1 to 6, and also for a valid hole while its cell has not been built.
BaseCell* WraithstonePage::GetHoleCell(int hole) const {
  if (hole < 1 || hole > static_cast<int>(holes_.size())) return nullptr;
  const auto& cell = holes_[static_cast<size_t>(hole - 1)];
  return cell ? const_cast<BaseCell*>(&*cell) : nullptr;
}

// The location counts from 0 here, so callers pass chosen_ - 1. One met condition is enough to
// clear the grey. If the worn piece's level comes out as 70, a stone with a level condition of 60
// is shown normally, while one whose sole condition is level 80 stays grey.
bool WraithstonePage::isWraithstoneCellGray(int location, int stone_id) {
  const AnyValue worn_value = EquipPort::Get().GetGridData(location);
  const auto* worn = worn_value.As<ItemRecord>();
  if (worn == nullptr) return true;
  const ItemConfigRecord* worn_config = ItemPort::Get().GetItemConfig(worn->item_id);
  const ItemConfigRecord* stone = ItemPort::Get().GetItemConfig(stone_id);
  if (worn_config == nullptr || stone == nullptr) return true;
  const int level = LastCondition(*worn_config, static_cast<int>(UseCondition::ucLevel));
  const int circle = LastCondition(*worn_config, static_cast<int>(UseCondition::ucMinCircle));
  for (const ItemCondition& cond : stone->conds) {
    // A level condition of 1 or less is passed over and does not clear the grey by itself; the
    // circle condition below has no such lower bound.
    if (cond.cond == UseCondition::ucLevel && cond.value > 1 && cond.value <= level) return false;
    if (cond.cond == UseCondition::ucMinCircle && cond.value <= circle) return false;
  }
  // Also reached by a stone without conditions, which is therefore grey.
  return true;
}

void WraithstonePage::UpdateWraithstoneCell() {
  // With no inlay list yet, the cells keep what they show instead of being cleared.
  if (!built_ || Inlays() == nullptr || Inlays()->GetWraithstonLis().empty()) return;
  const WraithstoneSlot* record = Inlays()->RecordAt(chosen_);
  for (int hole = 1; hole <= static_cast<int>(holes_.size()); ++hole) {
    BaseCell& cell = *holes_[static_cast<size_t>(hole - 1)];
    // A location without a record is treated as having empty holes, and 0 marks an empty hole
    // within a record.
    const int stone = record != nullptr ? record->smith[static_cast<size_t>(hole - 1)] : 0;
    if (stone == 0) {
      cell.ClearData();
      continue;
    }
    cell.SetItemTipParam(AnyValue(ItemTipParam{.location = chosen_ - 1, .trench = hole - 1}));
    cell.SetData(CellItem{.item_id = stone, .num = 1});
    cell.MakeGray(isWraithstoneCellGray(chosen_ - 1, stone));
  }
}

// Converts the summed entries to the type that RoleData formats, then keeps the resulting name and
// value texts as rows. An empty total still replaces the list, so old rows do not linger.
void WraithstonePage::UpdatePropertyTotal() {
  if (!built_ || Inlays() == nullptr) return;
  std::vector<AttrBonus> total;
  for (const AttrEntry& entry : Inlays()->WraithstonePropertyTotan()) {
    total.push_back({.type = entry.type, .value = entry.value});
  }
  std::vector<WraithstoneAttrRow> rows;
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(total)) rows.push_back({row.type_str, row.value_str});
  attrs_->SetDataList(rows);
}

void WraithstonePage::addWraithstoneMaterials() {
  if (!built_) return;
  std::vector<ItemRecord> stones;
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record.item_id);
    if (config == nullptr) break;  // Taken up again at the next change or refresh.
    if (config->type == ITEM_DIAMOND) stones.push_back(record);
  }
  // Sorted by item id, with the series breaking ties so that equal stones keep the same order from
  // one redraw to the next. Ids 7, 5, 5 become 5, 5, 7, the two fives ordered by series.
  std::ranges::sort(stones, [](const ItemRecord& a, const ItemRecord& b) {
    return a.item_id != b.item_id ? a.item_id < b.item_id : a.series.bits < b.series.bits;
  });
  if (stones.empty()) Log("data2 is null");
  materials_->SetDataList(stones);
  const auto& cells = materials_->GetItems();
  // Cell k is paired with stones[k], so the sort has to be finished before the grid is filled.
  // Both sizes bound the loop because the grid's cell count may differ from the number of stones.
  for (size_t k = 0; k < cells.size() && k < stones.size(); ++k) {
    auto& cell = static_cast<BaseCell&>(*cells[k]);
    cell.SetItemTipFrom(ItemTipFrom::FROME_BAG_STONE);
    // The tip carries zero-based positions: a trench result of 3 is stored as 2. The series tells
    // apart stones that share an item id.
    cell.SetItemTipParam(AnyValue(ItemTipParam{.location = chosen_ - 1,
                                               .trench = WraithstoneData::WraithstoneIDChangeTrench(stones[k].item_id) - 1,
                                               .llid = stones[k].series}));
  }
}

void WraithstonePage::WraithstoneFlushView() {
  if (!built_ || Inlays() == nullptr) return;
  std::vector<WraithstoneShopRow> rows;
  for (const int item_id : Inlays()->Config().buy_list) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
    if (config == nullptr) continue;  // Asked for; its arrival redraws the list.
    std::string color;
    // The colour comes from a different source than the name; if it is not available the text
    // stays empty and the row draws its name in white.
    if (ItemData::Instance != nullptr) {
      if (const ItemConfig* full = ItemData::Instance->GetItemConfig(item_id)) color = full->color;
    }
    rows.push_back({.item_id = item_id, .name = config->name, .color = color,
                    .store = ShopPort::Get().GetItemPriceCfg(item_id)});
  }
  // When no item could be resolved, the list keeps its former rows.
  if (!rows.empty()) shop_->SetDataList(rows);
}

}  // namespace ostrel
