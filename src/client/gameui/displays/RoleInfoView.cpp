/*
 * Shows a role's worn items in three grids around its figure and keeps the player's own role up to
 * date. CreateViewByUIConfig comes first, because both forms of SetRoleData return at once without
 * a view. PlaceOf turns an equipment slot into a page and a cell index, and filling, lookup and
 * single updates share it. For the own role FollowOwnRole subscribes to changes that lead back to
 * FillPages, ApperanceChange and the text methods; showing another role drops those subscriptions.
 */
#include "client/gameui/displays/RoleInfoView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/vo/BaseVo.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/NoticePort.h"
#include "client/ports/RolePort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

// A cell's placeholder is its page's prefix followed by an index from 0 to cell_count - 1, such as
// "ph_equip_cell2_0".
struct PageNames {
  const char* layout;
  const char* cell_prefix;
  int cell_count;
};

constexpr int MARRY_RING_CELL = 2;  // On the small page, after the two mind slots.
// Indexed by Page, so the rows must keep the order ORDINARY, GOD, SMALL. The last page has three
// cells: 0 and 1 for the mind slots, 2 for the ring.
constexpr PageNames PAGES[] = {{"layout_equip", "ph_equip_cell_", COMMON_CONSTS::MAX_NORMAL_EQUIP_PART},
                               {"layout_equip2", "ph_equip_cell2_", COMMON_CONSTS::MAX_NORMAL_EQUIP_PART},
                               {"layout_equip3", "ph_equip_cell3_", MARRY_RING_CELL + 1}};
constexpr double PAGE_MARGIN = 20;
constexpr double MARRY_RING_SCALE = 0.9;
constexpr double GOD_PAGE_SETTLE_SECONDS = 0.05;

constexpr int FIGURE_ZORDER = -1;
constexpr double FIGURE_Y = -30;
constexpr int SWITCH_ZORDER = 999;
constexpr Vec2 SWITCH_TEXT_POSITION{32, 28};

// A change in one of these attributes makes FlushAttrValue redraw the figure.
constexpr int APPEARANCE_SLOTS[] = {OBJ_ATTR::ACTOR_PROF,
                                    OBJ_ATTR::ACTOR_SEX,
                                    OBJ_ATTR::ENTITY_MODEL_ID,
                                    OBJ_ATTR::ACTOR_WING_APPEARANCE,
                                    OBJ_ATTR::ACTOR_FOOT_APPEARANCE,
                                    OBJ_ATTR::ACTOR_WEAPON_APPEARANCE};

void ShowCell(BaseRender* cell, bool visible) {
  if (cell != nullptr) cell->SetVisible(visible);
}

}  // namespace

void RoleInfoView::CreateViewByUIConfig(const UiConfig& placeholder, std::string_view grid_name) {
  if (!placeholder || view_) return;
  // The type is changed on a copy, which leaves the caller's placeholder as it was.
  LayoutNode root = *placeholder;
  root.t = "layout";
  view_ = XUI::CreateControl(root);
  if (!view_) return;
  XUI::Parse(root, *view_, ui);

  XLayout& god_page = ui.Layout(PAGES[GOD].layout);
  // The god page starts out transparent, and the timer then sets its real visibility. The callback
  // reads is_god_page_shown_ when it fires, so a switch pressed within the first 0.05 seconds is
  // kept.
  god_page.setOpacity(0);
  god_page_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this, &god_page] {
        god_page.setVisible(is_god_page_shown_);
        god_page.setOpacity(OPAQUE);
      },
      GOD_PAGE_SETTLE_SECONDS);

  role_display_ = std::make_unique<RoleDisplay>(view_.get(), FIGURE_ZORDER);
  role_display_->SetPosition(0, FIGURE_Y);
  ShowOwnRole();
  // If the main role's data has yet to arrive, the figure is drawn again when it does. The check
  // of is_own_role_ keeps that event from replacing another player's figure, and the subscription
  // ends after its first use.
  if (!RolePort::Get().RoleInfoIsOk()) {
    main_role_info_event_ = GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] {
      if (is_own_role_) ApperanceChange();
      main_role_info_event_.Reset();
    });
  }

  // The grids must exist before the styles are set and cells are hidden, since both look the cells
  // up in them.
  for (const Page page : {ORDINARY, GOD, SMALL}) CreateEquipGrid(page, grid_name);
  SetGridStyles();
  // These two show from the first fill on.
  ShowCell(GetOneGirdCell(EquipIndex::Decoration), false);
  ShowCell(GetOneGirdCell(EquipIndex::itExtraWeaponPos), false);
  CreateSwitch();
}

void RoleInfoView::SetRoleData(const MainRoleVo& own_role) {
  if (!view_) return;
  // The flag starts as true because building the panel has already drawn the own role. The full
  // redraw is therefore needed just when the panel comes back from another player.
  if (!std::exchange(is_own_role_, true)) ShowOwnRole();
  ShowName(own_role.name);
  FillPages(EquipPort::Get().GetDataList());
  // Repeated calls for the own role refill the pages but do not subscribe a second time.
  if (own_role_changes_.empty()) FollowOwnRole();
}

void RoleInfoView::SetRoleData(const RoleCard& other_role, const WornItems& grid_data_list) {
  if (!view_) return;
  is_own_role_ = false;
  // Without this, a change in the player's own equipment would be written into the cells that now
  // show someone else.
  own_role_changes_.clear();
  role_display_->SetRoleVo(other_role);
  FillPages(grid_data_list);
  ShowName(other_role.name);
}

void RoleInfoView::OnChangeShowEquip() {
  is_god_page_shown_ = !is_god_page_shown_;
  for (const Page page : {ORDINARY, GOD, SMALL}) {
    // With the flag false, the ordinary and small pages give false == false and show, while the
    // god page gives true == false and hides. With it true, the results are reversed.
    ui.Layout(PAGES[page].layout).setVisible((page == GOD) == is_god_page_shown_);
  }
  if (switch_text_)
    switch_text_->loadTexture(ResPath::GetRole(is_god_page_shown_ ? "btn_juese_txt" : "btn_shengqi_txt"));
}

void RoleInfoView::OnClickGodEquipTipsBtn() {
  if (DescTip::Instance == nullptr) return;
  DescTip::Instance->SetContent(Language::Text("RoleView", "GodEquipTipsContent"),
                                Language::Text("RoleView", "GodEquipTipsTitle"));
}

GridCell* RoleInfoView::GetOneGirdCell(int slot) const {
  const auto [page, index] = PlaceOf(slot);
  return grids_[page].GetCell(index);
}

void RoleInfoView::UpdateOneGirdCell(int slot, AnyValue item) {
  const auto [page, index] = PlaceOf(slot);
  grids_[page].UpdateOneCell(index, std::move(item));
}

void RoleInfoView::SetSpecialEquipCellShow(bool shows_xuefu, bool shows_zhanhun) {
  ShowCell(GetEquipCellByIndex(GameEnum::EQUIP_INDEX_XUEFU), shows_xuefu);
  ShowCell(GetEquipCellByIndex(GameEnum::EQUIP_INDEX_ZHANHUN), shows_zhanhun);
}

std::string RoleInfoView::GetEquipBg(int slot) {
  return ResPath::GetEquipBg("equip_ta_" + std::to_string(slot));
}

// An empty cell brings up the hint on how to get the ring; a filled one goes to OpenDetail.
void RoleInfoView::SelectHunjieCallBack(const BaseCell& cell) const {
  if (!cell.GetData())
    return NoticePort::Get().ShowErrorRemind(Language::Text("Common", "HunjieEquipGetTip"));
  OpenDetail(cell, {});
}

void RoleInfoView::SelectFabaoCallBack(const BaseCell& cell) const {
  if (!cell.GetData()) return NoticePort::Get().ShowErrorRemind(Language::Text("Common", "FabaoEquipGetTip"));
  OpenDetail(cell, {});
}

// The test for god slots has no upper bound, so the ring and mind slots are picked out before it.
// MindStart + 1 becomes cell 1 of the small page, and GodEquipPosBegin + 2 becomes cell 2 of the
// god page.
std::pair<RoleInfoView::Page, int> RoleInfoView::PlaceOf(int slot) {
  if (slot == EquipIndex::MarryRing) return {SMALL, MARRY_RING_CELL};
  if (slot >= EquipIndex::MindStart && slot <= EquipIndex::MindEnd)
    return {SMALL, slot - EquipIndex::MindStart};
  if (slot >= EquipIndex::GodEquipPosBegin) return {GOD, slot - EquipIndex::GodEquipPosBegin};
  return {ORDINARY, slot};
}

void RoleInfoView::CreateEquipGrid(Page page, std::string_view grid_name) {
  const PageNames& names = PAGES[page];
  std::map<int, Vec2> places;
  for (int index = 0; index < names.cell_count; ++index) {
    // An index without a placeholder is left out of the map but does not shift the later ones, so
    // cell numbers still match what PlaceOf returns.
    if (const UiConfig cell = ui.FindPh(names.cell_prefix + std::to_string(index)))
      places[index] = {cell->x, cell->y};
  }
  XLayout& layout = ui.Layout(names.layout);
  const Size size = layout.getContentSize();
  GridOf<>& grid = grids_[page];
  grid.SetGridName(grid_name);
  // The grid is 20 units larger than its layout in both directions: a page of 300 by 400 gets a
  // grid of 320 by 420.
  if (const NodePtr cells = grid.CreateCellsByPos(
          {.w = size.width + PAGE_MARGIN, .h = size.height + PAGE_MARGIN}, std::move(places))) {
    layout.addChild(cells, 0);
  }
  grid.SetIsShowTips(false);
  grid.SetSelectCallBack(
      [this](GridCell& cell) { OpenDetail(cell, ItemTipParam{.fromIndex = cell.GetIndex()}); });
}

void RoleInfoView::SetGridStyles() {
  using namespace EquipIndex;
  // The slot numbers have gaps between the ordinary, god and ring ranges. Slots in a gap have no
  // picture, and slots the layout does not place have no cell; both are skipped.
  for (int slot = Weapon; slot <= MindEnd; ++slot) {
    const bool has_picture =
        slot < NorEquipMaxIndex || (slot >= GodEquipPosBegin && slot <= GodEquipPosEnd) || slot >= MarryRing;
    GridCell* cell = GetOneGirdCell(slot);
    if (!has_picture || cell == nullptr) continue;
    CellStyle style{.bg = ResPath::GetCommon("006"), .bg_ta = GetEquipBg(slot), .n_vis = slot == MarryRing};
    if (slot == MarryRing) style.scale = MARRY_RING_SCALE;
    cell->SetSkinStyle(style);
  }
}

void RoleInfoView::CreateSwitch() {
  ui.OnClick("btn_shengqi", [this] { OnChangeShowEquip(); });
  XButton& button = ui.Button("btn_shengqi");
  button.setLocalZOrder(SWITCH_ZORDER);
  switch_text_ = XUI::CreateImageView(SWITCH_TEXT_POSITION.x, SWITCH_TEXT_POSITION.y,
                                      ResPath::GetRole("btn_shengqi_txt"));
  button.addChild(switch_text_);
  for (const char* name : {"btn_god_tips", "btn_god_suits"}) {
    if (Node* unused = ui.Find(name)) unused->setVisible(false);
  }
}

void RoleInfoView::ShowOwnRole() {
  const std::optional<RoleLook> role = RoleFigurePort::Get().GetMainRole();
  // While the scene has no main role, the figure, name and marriage line stay as they are.
  if (!role) return;
  role_display_->Reset(role);
  ShowName(role->vo.name);
  ShowMarriage(role->vo.partner_name);
}

void RoleInfoView::ShowName(std::string_view name) const {
  if (auto* label = ui.Find<XText>("label_role_name")) label->setString(std::string(name));
}

void RoleInfoView::ShowMarriage(std::string_view partner_name) const {
  auto* line = ui.Find<XRichText>("rich_marry_text");
  if (line == nullptr) return;
  // A sex other than MALE is read as FEMALE, so the text lookup below gets one of two known keys.
  const int sex =
      RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX) == GameEnum::MALE ? GameEnum::MALE : GameEnum::FEMALE;
  // The partner's name is escaped because the line is parsed as rich text, where markup characters
  // in a name would otherwise take effect.
  const std::string text =
      partner_name.empty() ? Language::Text("Marry", "NotMarry")
                           : Language::Format("Marry", "MarryPartName", RichTextUtil::Escape(partner_name),
                                              Language::Text("Marry", "PartnerSex", sex));
  RichTextUtil::ParseRichText(*line, text, XUI::FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  XUI::RichTextSetCenter(*line);
}

void RoleInfoView::FillPages(const WornItems& items) {
  // A page without items still receives its empty map, so no grid is skipped and left with the
  // list of the role shown before.
  WornItems by_page[PAGE_COUNT];
  for (const auto& [slot, item] : items) {
    const auto [page, index] = PlaceOf(slot);
    by_page[page][index] = item;
  }
  for (const Page page : {ORDINARY, GOD, SMALL}) grids_[page].SetDataList(by_page[page]);
}

void RoleInfoView::FollowOwnRole() {
  const auto keep = [this](Subscription subscription) {
    own_role_changes_.push_back(std::move(subscription));
  };
  // Takes whatever arguments an event brings and ignores them; the empty slot asks
  // OnEquipDataChange for a full refill.
  const auto refill = [this](const auto&...) { OnEquipDataChange({}); };
  keep(EquipPort::Get().NotifyDataChangeCallBack(
      [this](std::optional<int> slot) { OnEquipDataChange(slot); }));
  keep(GlobalEventSystem->Bind(OtherEventType::EQUIP_STRENGTHEN_CHANGE, refill));
  keep(GlobalEventSystem->Bind(OtherEventType::EQUIP_SHENZHU_CHANGE, refill));
  keep(GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_APPERANCE_CHANGE, [this] { ApperanceChange(); }));
  keep(RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { FlushAttrValue(change); }));
}

void RoleInfoView::FlushAttrValue(const RoleAttrChange& change) {
  if (std::ranges::count(APPEARANCE_SLOTS, change.slot) > 0) ApperanceChange();
  if (change.name == "name") ShowName(change.text);
  if (change.name == "partner_name") ShowMarriage(change.text);
}

// Without a slot, the pages are refilled from the whole equipment list. With one, a single cell is
// updated, and its selection is read beforehand so that it can be set again afterwards. A slot
// that has become empty is not selected again.
void RoleInfoView::OnEquipDataChange(std::optional<int> slot) {
  if (!slot) return FillPages(EquipPort::Get().GetDataList());
  const AnyValue item = EquipPort::Get().GetGridData(*slot);
  GridCell* cell = GetOneGirdCell(*slot);
  const bool stays_selected = item && cell != nullptr && cell->IsSelect();
  UpdateOneGirdCell(*slot, item);
  if (stays_selected) cell->SetSelect(true);
}

void RoleInfoView::ApperanceChange() {
  role_display_->Reset(RoleFigurePort::Get().GetMainRole());
}

// Opens nothing for an empty cell or for a grid whose name is not GRID_TYPE_EQUIP, so the name
// given to CreateViewByUIConfig decides whether clicks show details. The source passed on tells
// the window whose item it is.
void RoleInfoView::OpenDetail(const BaseCell& cell, const AnyValue& param) const {
  const std::optional<CellItem> item = cell.GetItem();
  if (!item || cell.GetName() != GRID_TYPE_EQUIP) return;
  ItemPort::Get().OpenItem(*item, is_own_role_ ? ItemTipFrom::FROM_BAG_EQUIP : ItemTipFrom::FROM_OTHER_ROLE,
                           param);
}

}  // namespace ostrel
