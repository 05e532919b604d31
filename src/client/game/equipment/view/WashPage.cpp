/*
 * Runs the wash page: the player picks a worn or bag piece, chooses the stone, line and cost tick,
 * and sends a wash. The chosen piece is kept as a copy in cur_wash_equip_data_, which
 * FlushSelectCell brings up to date before the line lists are drawn from it. Rolled results stay
 * in the equipment store until they are kept or dropped, and while they wait the window's guard
 * blocks the choice of another piece. Build must run before Flush, since the update methods draw
 * into its layout.
 */
#include "client/game/equipment/view/WashPage.h"

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/equipment/view/WornGridPlaces.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/EquipPort.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_wash_total";
constexpr std::string_view CHOOSE_EQUIPMENT = "请选择需要洗练的装备";
constexpr double TAB_FONT_SIZE = 20;
constexpr int WORN_COLUMNS = 3;
// The same answer code as in WashGuard.cpp; the two must stay equal.
constexpr uint8_t KEEP_NEW = 2;

EquipmentData& Data() {
  return EquipmentCtrl::Instance->Data();
}

// Lines are numbered from 1 in the layout: "layout_cur_attr_txt_" with 2 gives
// "layout_cur_attr_txt_2".
std::string LineName(std::string_view name, int line) {
  return std::string(name) + std::to_string(line);
}

// A line that does not unpack counts as 0, so any positive new value on it shows as a rise.
int RawValue(int32_t packed) {
  const auto attr = WashAttr::Unpack(packed);
  return attr ? attr->value : 0;
}

}  // namespace

WashPage::~WashPage() = default;

// Building.

void WashPage::Build() {
  UiNodes& ui = view_.ui;
  ui.Layout("layout_cur_attr_radio").setVisible(false);
  SelectStone_ = Data().Tables().Appraisal().elementaryApprIndex;
  isPrimary_ = true;
  isHigher_ = false;
  cur_attr_select_index_ = 1;
  useCost_ = 0;
  ui.Image("img_primary").setVisible(true);
  ui.Image("img_higher").setVisible(false);
  ui.Image("img_cost").setVisible(false);

  ui.OnClick("btn_primary", [this] { HookStateChange(); });
  ui.OnClick("btn_higher", [this] { HookStateChange(); });
  ui.OnClick("btn_cost", [this] { OnClickCostYB(); });
  ui.OnClick("btn_sophistication", [] {
    if (DescTip::Instance == nullptr) return;
    DescTip::Instance->SetContent(Language::Text("Equipment", "WashStoneContent"),
                                  Language::Text("Equipment", "WashStoneTitle"));
  });
  ui.OnClick("btn_wash", [this] { OnClickWash(); });
  ui.OnClick("btn_change", [] { OnClickChange(); });
  ui.OnClick("btn_continue_wash", [this] { OnClickContinueWash(); });

  InitTabbar();
  const UiConfig select = ui.Ph("ph_select");
  select_cell_.emplace();
  select_cell_->SetIsShowTips(false);
  select_cell_->SetPosition(select->x, select->y);
  ui.Layout(PAGE_ROOT).addChild(select_cell_->GetView());

  // Needs select_cell_, made just above; without it the call returns before drawing anything.
  FlushSelectCell();
  UpdateWashList();
  UpdateCurAttrList();
  UpdateEquipWashAttrList();
  FlushCostConsume();
}

void WashPage::InitTabbar() {
  const UiConfig place = view_.ui.Ph("ph_wash_tabbar");
  tabbar_ = std::make_unique<Tabbar>();
  tabbar_->CreateWithNameList(
      view_.ui.Layout(PAGE_ROOT), place->x, place->y, [this](int index) { OnSelectInnerTab(index); },
      Language::List("Equipment", "StoneTab"), false, TabbarDef::def_path, TAB_FONT_SIZE);
  tabbar_->SetSpaceInterval(0);
}

// The chosen piece is dropped with the widgets, so a rebuilt page starts with none. The stone and
// its mode are not reset here because Build sets them.
void WashPage::Release() {
  tabbar_.reset();
  worn_grid_.reset();
  bag_list_.reset();
  select_cell_.reset();
  attr_radio_.reset();
  cur_wash_equip_data_.reset();
  cur_attr_select_index_ = 1;
  useCost_ = 0;
}

// The two lists.

void WashPage::OnSelectInnerTab(int index) {
  const bool on_bag = index == TabIndex::washstone_bag;
  // The bag list is made on the first visit to its tab, so this has to come before the visibility
  // calls. Both of those check for a list that does not exist yet.
  if (on_bag) UpdateBagGrid();
  if (worn_grid_) worn_grid_->SetVisible(!on_bag);
  if (bag_list_) bag_list_->GetView()->setVisible(on_bag);
}

void WashPage::UpdateWashList() {
  if (!worn_grid_) {
    const UiConfig place = view_.ui.Ph("ph_wash_body_grid");
    const std::map<int, Vec2> positions = WornGridPlaces({place->w, place->h}, WORN_COLUMNS, WORN_CELLS);
    std::map<int, CellStyle> styles;
    for (int slot = 0; slot < WORN_CELLS; ++slot) {
      styles[slot] = {.bg_ta = ResPath::GetEquipBg("equip_ta_" + std::to_string(slot))};
    }
    worn_grid_.emplace();
    const auto grid = worn_grid_->CreateCellsByPos({.w = place->w, .h = place->h}, positions);
    grid->setPosition({place->x, place->y});
    view_.ui.Layout(PAGE_ROOT).addChild(grid);
    worn_grid_->SetCellSkinStyle(styles);
    worn_grid_->SetIsShowTips(false);
    // Empty slots can be tapped too; SelectWashCellCallBack then finds no record and clears the
    // chosen piece.
    worn_grid_->CanSelectNilData(true);
    worn_grid_->SelectCellByIndex(0);  // Highlighted before any record, and before the guard.
    worn_grid_->SetContinueClickItem([this] { return view_.Guard().isCanContinueSelect(); });
    // Set after the first highlight, so highlighting slot 0 does not choose its piece: until the
    // player taps, cur_wash_equip_data_ is left as it was.
    worn_grid_->SetSelectCallBack([this](BaseCell& cell) { SelectWashCellCallBack(cell); });
  }
  std::map<int, ItemRecord> worn;
  for (const auto& [position, record] : EquipPort::Get().GetDataList()) {
    const auto* item = record.As<ItemRecord>();
    // Positions outside 0 to WORN_CELLS - 1 have no cell in this grid and are left out, as are
    // records of another type.
    if (item != nullptr && position >= 0 && position < WORN_CELLS) worn.emplace(position, *item);
  }
  worn_grid_->SetDataList(worn);
  // A cell's new record ends its selection; the grid's choice stays shown.
  if (BaseCell* selected = worn_grid_->GetCurCell()) selected->SetSelect(true);
}

void WashPage::UpdateBagGrid() {
  if (!bag_list_) {
    const UiConfig place = view_.ui.Ph("ph_wash_bag_list");
    bag_list_.emplace();
    // Create is given the centre of the placeholder, not its corner: x 100 with width 40 becomes
    // 120.
    const auto list = bag_list_->Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                                        2, BAG_LINE_DISTANCE);
    view_.ui.Layout(PAGE_ROOT).addChild(list);
    bag_list_->SetContinueClickItem([this] { return view_.Guard().isCanContinueSelect(); });
    bag_list_->SetSelectCallBack([this](BaseCell* item) { SelectCellCallBack(item); });
  }
  bag_list_->SetDataList(Data().GetCanWashEquipList());
  // Repeated after each SetDataList, so that items made for new data have their tips off as well.
  for (const auto& item : bag_list_->GetItems()) static_cast<BaseCell&>(*item).SetIsShowTips(false);
  bag_list_->JumpToTop();
}

// Copies the record instead of pointing into the cell, so the choice survives the grid being
// filled again.
void WashPage::SelectWashCellCallBack(BaseCell& cell) {
  const auto* record = cell.GetData().As<ItemRecord>();
  cur_wash_equip_data_ = record != nullptr ? std::optional(*record) : std::nullopt;
  FlushSelectCell();
  UpdateCurAttrList();
  UpdateEquipWashAttrList();
}

// The item may be null, and that clears the choice just as a cell without a record does.
void WashPage::SelectCellCallBack(BaseCell* item) {
  const auto* record = item != nullptr ? item->GetData().As<ItemRecord>() : nullptr;
  cur_wash_equip_data_ = record != nullptr ? std::optional(*record) : std::nullopt;
  FlushSelectCell();
  UpdateCurAttrList();
  UpdateWashList();
}

// What the page shows of the selected piece.

void WashPage::FlushSelectCell() {
  if (cur_wash_equip_data_) {
    // A worn piece follows the server's updates of the worn list.
    for (const auto& [position, record] : EquipPort::Get().GetDataList()) {
      const auto* worn = record.As<ItemRecord>();
      // Pieces are matched by series, not by slot. A bag piece finds no match here and keeps its
      // copy, which Flush replaces on WASH_BAG_CHANGE.
      if (worn != nullptr && worn->series == cur_wash_equip_data_->series) cur_wash_equip_data_ = *worn;
    }
  }
  if (!select_cell_) return;
  if (cur_wash_equip_data_) {
    select_cell_->SetData(*cur_wash_equip_data_);
  } else {
    select_cell_->ClearData();
  }
}

// The fixed size of 4 must equal EQUIP_WASH_ATTR_COUNT, or the return does not compile. With no
// piece chosen all lines are 0.
std::array<int32_t, 4> WashPage::GetWashAttrList() const {
  std::array<int32_t, EQUIP_WASH_ATTR_COUNT> values{};
  if (!cur_wash_equip_data_) return values;
  for (int line = 1; line <= EQUIP_WASH_ATTR_COUNT; ++line) {
    const int32_t value = EquipmentData::GetAppraisalValByIndex(&*cur_wash_equip_data_, line);
    values[line - 1] = value > 0 ? value : 0;
  }
  return values;
}

void WashPage::UpdateCurAttrList() {
  UiNodes& ui = view_.ui;
  if (!attr_radio_) {
    attr_radio_.emplace().SetRadioButton(ui.Layout("layout_cur_attr_radio"));
    attr_radio_->SetSelectCallback([this](int index) { SelectCurAttrRadioHandler(index); });
  }
  // The index passed is the current one, so if the radio reports it back,
  // SelectCurAttrRadioHandler sees no change and asks nothing.
  attr_radio_->ChangeToIndex(cur_attr_select_index_);
  const auto values = GetWashAttrList();
  // Shown first, then hidden by any line that holds an attribute; it stays only for a piece with
  // no washed line, or with no piece.
  ui.Image("img_not_wash").setVisible(true);
  for (int line = 1; line <= EQUIP_WASH_ATTR_COUNT; ++line) {
    XRichText& text = ui[LineName("layout_cur_attr_txt_", line)].Rich("rich_attr");
    const auto attr = WashAttr::Unpack(values[line - 1]);
    attr_radio_->SetToggleVisible(line, attr.has_value());
    if (!attr) {
      RichTextUtil::ParseRichText(text, "");
      continue;
    }
    RichTextUtil::ParseRichText(text, Data().GetAttrContentByParam(attr->type, attr->value));
    ui.Image("img_not_wash").setVisible(false);
  }
}

void WashPage::UpdateEquipWashAttrList() {
  UiNodes& ui = view_.ui;
  const std::vector<int32_t>& pending = Data().GetTempAppraisalAttrVal();
  const auto current = GetWashAttrList();
  bool any = false;
  for (int line = 1; line <= EQUIP_WASH_ATTR_COUNT; ++line) {
    const NodeMap& row = ui[LineName("layout_alone_wash_attr_", line)];
    XLayout& row_node = ui.Layout(LineName("layout_alone_wash_attr_", line));
    // The pending list may hold fewer entries than there are lines, or none; missing ones read as
    // 0 and hide their row.
    const int32_t packed = line <= static_cast<int>(pending.size()) ? pending[line - 1] : 0;
    const auto attr = WashAttr::Unpack(packed);
    if (packed == 0 || !attr) {
      row_node.setVisible(false);
      continue;
    }
    // Set before the row's visibility is decided, so the buttons follow the pending results even
    // when the current mode hides the row.
    any = true;
    std::string text = Data().GetAttrContentByParam(attr->type, attr->value);
    if (Data().GetIsMaxValue(line, attr->type, attr->value)) text += Language::Text("Equipment", "Max");
    RichTextUtil::ParseRichText(row.Rich("lbl_appr_attr"), text);
    XImage& flag = row.Image("img_flag");
    const int was = RawValue(current[line - 1]);
    flag.setVisible(attr->value != was);
    // The marker compares raw values line by line: 45 against an old 30 loads "0034", 20 loads
    // "0035", and an equal 30 shows no marker.
    if (attr->value != was) flag.loadTexture(ResPath::GetCommon(attr->value > was ? "0034" : "0035"));
    // The primary mode shows the first PRIMARY_ROWS lines, the higher mode only the line chosen by
    // the radio.
    row_node.setVisible(isPrimary_ ? line <= PRIMARY_ROWS : line == cur_attr_select_index_);
  }
  // Washing anew and deciding exclude each other: while results are pending, only change and
  // continue are offered.
  ui.Button("btn_wash").setVisible(!any);
  ui.Button("btn_change").setVisible(any);
  ui.Button("btn_continue_wash").setVisible(any);
}

void WashPage::FlushCostConsume() {
  UiNodes& ui = view_.ui;
  const auto show = [&](int kind, std::string_view node, const char* enough, const char* short_of) {
    const auto cost = Data().GetCostConsumeNameAndNum(kind).value_or(EquipmentData::WashCost{});
    // Holding exactly the needed number is enough: 5 of 5 picks the first text, 4 of 5 the second.
    const char* key = cost.have < cost.need ? short_of : enough;
    RichTextUtil::ParseRichText(ui.Rich(node), Language::Format("Equipment", key, cost.have, cost.need),
                                STONE_FONT_SIZE);
  };
  show(1, "rich_primary", "PrimaryStone1", "PrimaryStone2");
  show(2, "rich_higher", "HigherStone1", "HigherStone2");
  RichTextUtil::ParseRichText(ui.Rich("rich_costYb"), Language::Text("Equipment", "CostYB"), STONE_FONT_SIZE);
}

// Refreshing.

void WashPage::Flush(const FlushParams& keys) {
  if (keys.Has(FLUSH_ALL)) {
    UpdateWashList();
    // Refreshed only if its tab has been opened; otherwise OnSelectInnerTab fills it on the first
    // visit.
    if (bag_list_) UpdateBagGrid();
    // Has to precede the two list updates, which read the piece it refreshes.
    FlushSelectCell();
    UpdateCurAttrList();
    UpdateEquipWashAttrList();
  }
  if (keys.Has(EquipmentCtrl::WASH_BAG_CHANGE)) {
    const std::optional<ItemRecord>& changed = Data().GetTempItemSeries();
    // The changed record replaces the copy only when it is the same piece; a change to another
    // item leaves the choice alone.
    if (changed && cur_wash_equip_data_ && changed->series == cur_wash_equip_data_->series) {
      cur_wash_equip_data_ = *changed;
    }
    FlushSelectCell();
    UpdateCurAttrList();
    UpdateEquipWashAttrList();
    FlushCostConsume();
  }
}

// Controls.

void WashPage::SelectCurAttrRadioHandler(int index) {
  // The guard's answer is not used: the question opens, but the line changes anyway. Choosing the
  // current line again asks nothing.
  if (index != cur_attr_select_index_) view_.Guard().isCanContinueSelect();
  cur_attr_select_index_ = index;
}

// Both mode buttons lead here and each press flips the mode, whichever button it was. The stone
// index, the two images and the line radio have to change together.
void WashPage::HookStateChange() {
  UiNodes& ui = view_.ui;
  const AppraisalEquipCfg& table = Data().Tables().Appraisal();
  if (isPrimary_) {
    view_.Guard().isCanContinueSelect();  // Asks, and switches whatever the answer.
    SelectStone_ = table.seniorApprIndex;
  } else {
    SelectStone_ = table.elementaryApprIndex;
  }
  isPrimary_ = !isPrimary_;
  isHigher_ = !isPrimary_;
  ui.Image("img_primary").setVisible(isPrimary_);
  ui.Image("img_higher").setVisible(isHigher_);
  ui.Layout("layout_cur_attr_radio").setVisible(isHigher_);
  FlushCostConsume();
}

// The value is sent as it stands, 0 or 1, so the image is derived from it.
void WashPage::OnClickCostYB() {
  useCost_ = useCost_ == 0 ? 1 : 0;
  view_.ui.Image("img_cost").setVisible(useCost_ == 1);
}

void WashPage::OnClickWash() const {
  if (!cur_wash_equip_data_) {
    SysMsgCtrl::FloatingTopRightText(CHOOSE_EQUIPMENT);
    return;
  }
  SendWash(cur_wash_equip_data_->series);
}

void WashPage::OnClickContinueWash() const {
  // Continues on the piece that the pending results belong to, which the store remembers, and not
  // on the piece now chosen.
  SendWash(Data().GetTempAppraisalEquipSeries());
}

// The line index is sent in both modes; in the primary mode the radio is hidden and the last
// chosen line goes along, 1 after a build.
void WashPage::SendWash(Identity series) const {
  EquipmentCtrl::sendEquipAppraisal(static_cast<uint8_t>(SelectStone_),
                                    static_cast<uint8_t>(cur_attr_select_index_),
                                    static_cast<uint8_t>(useCost_), series);
}

// Sends only. The pending lines are not cleared or redrawn here; that waits for a later refresh.
void WashPage::OnClickChange() {
  if (EquipmentCtrl::Instance == nullptr) return;
  EquipmentCtrl::Instance->sendEquipAppraisalAttrReplace(Data().GetTempAppraisalEquipSeries(), KEEP_NEW);
}

}  // namespace ostrel
