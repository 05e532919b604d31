/*
 * Runs the worn-piece appraisal: the player picks a worn slot and, in a popup, an appraisal item,
 * and the click sends both in one request with the auto-buy choice. Answers come back as refresh
 * keys, which redraw the worn pieces and the attribute line or open a confirm dialog for the
 * pending value. The chosen slot, item row and auto-buy flag are the state that the controls write
 * and the request reads. Controls and refreshes do nothing until the page is built, and building
 * starts that state afresh.
 */
#include "client/game/equipment/view/AppraisalPage.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/WornGridPlaces.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/EquipPort.h"
#include "engine/base/TableFlag.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_appraisal";
constexpr std::string_view POPUP = "layout_appraisal_popup";
constexpr std::string_view AUTO_BUY = "layout_appraisal_auto";
constexpr int WORN_COLUMNS = 3;
constexpr double LIST_SPACING = 4;

EquipmentData* Store() {
  return EquipmentCtrl::Instance != nullptr ? &EquipmentCtrl::Instance->Data() : nullptr;
}

// The item that a row of appraisal items offers: the first of its entries that is an item.
std::optional<ItemEntry> RowItem(const ItemEntries& consume) {
  for (const ItemEntry& entry : consume) {
    if (entry.type == 0) return entry;
  }
  return std::nullopt;
}

// The text of one attribute with the range that the appraisal table gives its type.
std::string AttrWithRange(const WashAttr& attr) {
  // Store() is used untested here: ShowResultDialog calls this only after it has found the
  // controller.
  std::string text = Store()->GetAttrContentByParam(attr.type, attr.value);
  if (ConfigManager::Instance == nullptr) return text;
  const Json row =
      ConfigManager::Instance->GetServerConfig("item/AppraisalAttrTable")[std::to_string(attr.type)];
  if (row.IsNull()) return text;
  const bool symbol = TableFlag(row["is_symbol"]);
  return text + Language::Format("Equipment", symbol ? "AppraisalAttrInterval2" : "AppraisalAttrInterval1",
                                 row["min"].AsInt(), row["max"].AsInt());
}

}  // namespace

AppraisalPage::~AppraisalPage() = default;

// Building.

void AppraisalPage::Build() {
  UiNodes& ui = view_.ui;
  XLayout& root = ui.Layout(PAGE_ROOT);
  // A page built again after a release starts from the first worn slot, with no item chosen and
  // auto-buy off.
  slot_ = 0;
  row_ = 0;
  auto_buy_ = false;

  const UiConfig place = ui.Ph("ph_appraisal_grid");
  const std::map<int, Vec2> positions = WornGridPlaces({place->w, place->h}, WORN_COLUMNS, WORN_CELLS);
  worn_grid_.emplace();
  const auto grid = worn_grid_->CreateCellsByPos({.w = place->w, .h = place->h}, positions);
  grid->setPosition({place->x, place->y});
  root.addChild(grid);
  worn_grid_->SetIsShowTips(false);
  worn_grid_->CanSelectNilData(true);
  // The first cell is selected before the callback is connected; slot_ is already 0 and the
  // flushes at the end of the build fill in the rest.
  worn_grid_->SelectCellByIndex(0);
  worn_grid_->SetSelectCallBack([this](AppraisalListRender& cell) {
    // The callback gets the cell and not its position, so the slot is found by comparing addresses
    // with the grid's cells.
    for (const auto& [slot, each] : worn_grid_->GetAllCell()) {
      if (each == &cell) SelectSlot(slot);
    }
  });

  const UiConfig chosen_where = ui.Ph("ph_appraisal_select");
  chosen_cell_.emplace();
  chosen_cell_->SetIsShowTips(false);
  chosen_cell_->SetPosition(chosen_where->x, chosen_where->y);
  root.addChild(chosen_cell_->GetView());
  const UiConfig item_where = ui.Ph("ph_appraisal_item");
  item_cell_.emplace();
  item_cell_->SetPosition(item_where->x, item_where->y);
  item_cell_->GetView()->setVisible(false);
  root.addChild(item_cell_->GetView());

  XRichText& link_holder = ui.Rich("rich_appraisal_link");
  // The holder belongs to the window's layout and may still carry the link of an earlier build.
  link_holder.removeAllChildren();
  select_link_ = RichTextUtil::CreateLinkText(Language::Text("Equipment", "AppraisalSelectItem"),
                                              LINK_FONT_SIZE, COLOR3B::COLOR_1CF21C);
  XUI::AddClickEventListener(*select_link_, [this] { OpenPopup(); });
  link_holder.addChild(select_link_);

  ui.Layout(AUTO_BUY).setVisible(false);
  ui.Image("img_appraisal_auto").setVisible(false);
  RichTextUtil::ParseRichText(ui.Rich("rich_appraisal_auto"),
                              Language::Text("Equipment", "AppraisalAutoUseTip"), AUTO_FONT_SIZE);
  ui.OnClick("btn_appraisal_auto", [this] { ToggleAutoBuy(); });

  popup_list_.emplace();
  popup_list_->CreateViewInBox(ui.Ph("ph_appraisal_consume_list"),
                               {.ui_config = ui.Ph("ph_appraisal_consume_render")});
  popup_list_->SetItemsInterval(LIST_SPACING);
  ui.Layout(POPUP).addChild(popup_list_->GetView());
  ui.Layout(POPUP).setVisible(false);
  ui.OnClick("btn_appraisal_popup_select", [this] { SelectPopupRow(); });
  ui.OnClick("btn_appraisal_popup_close", [this] { ClosePopup(); });

  rules_.emplace();
  rules_->CreateViewInBox(ui.Ph("ph_appraisal_rule_list"), {.ui_config = ui.Ph("ph_appraisal_rule_render")});
  root.addChild(rules_->GetView());
  std::vector<AnyValue> lines;
  for (std::string& line : Language::List("Equipment", "AppralisalTips")) lines.emplace_back(std::move(line));
  rules_->SetDataList(lines);

  ui.OnClick("btn_appraisal_tips", [] {
    if (DescTip::Instance == nullptr) return;
    DescTip::Instance->SetContent(Language::Text("Equipment", "AppraisalTipsContent"),
                                  Language::Text("Equipment", "AppraisalTipsTitle"));
  });
  ui.OnClick("btn_appraisal", [this] { OnClickAppraisal(); });

  // Set once the widgets exist, since the controls and Flush take it as leave to dereference them.
  built_ = true;
  FlushGrid();
  FlushChosen();
  FlushPopupList();
}

void AppraisalPage::Release() {
  if (!built_) return;  // The live window never builds the page; its release finds nothing.
  worn_grid_.reset();
  chosen_cell_.reset();
  item_cell_.reset();
  select_link_.reset();
  popup_list_.reset();
  rules_.reset();
  built_ = false;
}

// Refreshing.

void AppraisalPage::Flush(const FlushParams& keys) {
  if (!built_) return;
  if (keys.Has(EquipmentCtrl::EQUIPMENT_CHANGE)) {
    FlushGrid();
    FlushChosen();
  }
  if (keys.Has(ONE_SUCCESS)) {
    FlushAttrLine();
    FlushGrid();
  }
  if (keys.Has(TWO_SUCCESS)) ShowResultDialog();
  if (keys.Has(ITEM_CONFIG_CHANGE)) FlushPopupList();
}

std::optional<ItemRecord> AppraisalPage::WornAt(int slot) const {
  const AnyValue record = EquipPort::Get().GetGridData(slot);
  const auto* item = record.As<ItemRecord>();
  return item != nullptr ? std::optional(*item) : std::nullopt;
}

void AppraisalPage::FlushGrid() {
  if (Store() == nullptr) return;
  std::map<int, ItemRecord> worn;
  for (int slot = 0; slot < WORN_CELLS; ++slot) {
    // Only filled slots enter the map; its keys are the slot numbers 0 to 10, the same numbers
    // that the selection and the marks use.
    if (auto item = WornAt(slot)) worn.emplace(slot, *item);
  }
  worn_grid_->SetDataList(worn);
  const bool can_pay = Store()->GetIsHaveAppraisalItem();
  for (const auto& [slot, cell] : worn_grid_->GetAllCell()) {
    // A mark needs both an appraisal item to pay with and state 2 for the slot; the item question
    // is asked once, before the loop, because its answer holds for the whole grid.
    cell->SetRemind(can_pay && Store()->GetEquipIsAppraisalByEquipIndex(slot) == 2);
  }
  if (AppraisalListRender* selected = worn_grid_->GetCurCell()) selected->SetSelect(true);
}

void AppraisalPage::FlushChosen() {
  if (const auto item = WornAt(slot_)) {
    chosen_cell_->SetData(*item);
  } else {
    chosen_cell_->ClearData();
  }
  FlushAttrLine();
}

std::string AppraisalPage::AttrLine() const {
  const auto item = WornAt(slot_);
  const auto attr = item ? WashAttr::Unpack(item->smith_1) : std::nullopt;
  // An empty slot, a value that does not unpack, a zero type or value and a lack of the store all
  // read as not appraised.
  if (!attr || attr->type == 0 || attr->value == 0 || Store() == nullptr) {
    return Language::Text("Equipment", "NotAppraisalLab");
  }
  return Store()->GetAttrContentByParam(attr->type, attr->value);
}

void AppraisalPage::FlushAttrLine() {
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_appraisal_attr"), AttrLine(), ATTR_FONT_SIZE,
                              COLOR3B::OLIVE);
}

void AppraisalPage::FlushPopupList() {
  if (Store() == nullptr) return;
  std::vector<AnyValue> offered;
  for (const ItemEntries& consume : Store()->Tables().Appraisal().AppraisalItemCfg) {
    if (const auto entry = RowItem(consume)) {
      offered.emplace_back(*entry);
    } else {
      // A row with no item keeps its place as an empty entry, so that a popup position still
      // equals the table row sent in the request. If the second of three rows offers no item, the
      // third stays row 3 and does not become 2.
      offered.emplace_back();
    }
  }
  popup_list_->SetDataList(offered);
}

// Controls.

void AppraisalPage::SelectSlot(int slot) {
  if (!built_ || slot < 0 || slot >= WORN_CELLS) return;
  slot_ = slot;
  FlushChosen();
}

void AppraisalPage::OpenPopup() {
  if (built_) view_.ui.Layout(POPUP).setVisible(true);
}

void AppraisalPage::ClosePopup() {
  if (built_) view_.ui.Layout(POPUP).setVisible(false);
}

bool AppraisalPage::IsPopupShown() const {
  return built_ && view_.ui.Layout(POPUP).isVisible();
}

bool AppraisalPage::IsAutoBuyShown() const {
  return built_ && view_.ui.Layout(AUTO_BUY).isVisible();
}

void AppraisalPage::SelectPopupRow() {
  if (!built_ || Store() == nullptr) return;
  const int row = popup_list_->GetItemIndex(popup_list_->GetSelectItem());
  // The popup closes whatever the outcome; an empty or missing row then returns before row_
  // changes, so the earlier item stays chosen.
  ClosePopup();
  const auto* render = static_cast<AppraisalConsumeListRender*>(popup_list_->GetItemAt(row));
  const ItemEntry* entry = render != nullptr ? render->Data() : nullptr;
  if (entry == nullptr) return;
  row_ = row;
  item_cell_->SetData(CellItem{.item_id = entry->id, .num = entry->count, .is_bind = false});
  item_cell_->GetView()->setVisible(true);
  const std::vector<bool>& allowed = Store()->Tables().Appraisal().item_yb_allowed;
  // Rows count from 1 and the flags from 0, and a row past the end of the flags may be bought.
  // With flags {true, false}, row 2 reads the second flag and is refused, while row 3 is allowed.
  const bool may_buy = static_cast<size_t>(row) > allowed.size() || allowed[static_cast<size_t>(row - 1)];
  view_.ui.Layout(AUTO_BUY).setVisible(may_buy);
  // Drops a choice made for the item picked before, so the next request does not ask to buy one
  // that may not be bought.
  if (!may_buy) {
    auto_buy_ = false;
    view_.ui.Image("img_appraisal_auto").setVisible(false);
  }
}

void AppraisalPage::ToggleAutoBuy() {
  if (!built_) return;
  auto_buy_ = !auto_buy_;
  view_.ui.Image("img_appraisal_auto").setVisible(auto_buy_);
}

void AppraisalPage::OnClickAppraisal() const {
  if (!built_) return;
  // Without an item the player gets a message; an empty slot sends nothing and says nothing.
  if (row_ == 0) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Equipment", "AppraisalPlaseSelectItem"));
    return;
  }
  const auto item = WornAt(slot_);
  if (!item) return;
  // The piece is named by its series and not by its slot, and row_ goes out as one byte, counted
  // from 1.
  EquipmentCtrl::sendEquipAppraisal(static_cast<uint8_t>(row_), 0, auto_buy_ ? 1 : 0, item->series);
}

// The result: keep the new value or not.

void AppraisalPage::ShowResultDialog() {
  EquipmentCtrl* ctrl = EquipmentCtrl::Instance;
  if (ctrl == nullptr || ctrl->GetAppraisalEquipAffirmAlert() == nullptr) return;
  const std::vector<int32_t>& pending = ctrl->Data().GetTempAppraisalAttrVal();
  // Just the first pending value is shown; an empty list, a failed unpack or a zero type or value
  // opens no dialog.
  const auto attr = pending.empty() ? std::nullopt : WashAttr::Unpack(pending.front());
  if (!attr || attr->type == 0 || attr->value == 0) return;
  Alert& alert = *ctrl->GetAppraisalEquipAffirmAlert();
  alert.SetLableString(Language::Format("Equipment", "IsAffirmUseNewAttr", AttrWithRange(*attr)));
  alert.SetShowCheckBox(true);
  alert.SetCheckBoxText(Language::Text("Equipment", "AppraisalAlreatLab"));
  // The series is copied now, so OK confirms the piece that was appraised even if the player picks
  // another slot while the dialog is open.
  const Identity series = ctrl->Data().GetTempAppraisalEquipSeries();
  alert.SetOkFunc([series](bool, const AnyValue&) {
    if (EquipmentCtrl::Instance != nullptr)
      EquipmentCtrl::Instance->sendEquipAppraisalAttrReplace(series, KEEP_NEW);
  });
  alert.Open();
}

}  // namespace ostrel
