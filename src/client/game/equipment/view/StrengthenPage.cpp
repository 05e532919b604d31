/*
 * Shows the strengthening level of each equipment slot and sends the request to raise the selected
 * one. strengthen_slot_ drives the page: the highlighted cell, the large cell, the attributes, the
 * stars and the cost all follow from it in FlushAll. Choosing another slot first plays two moving
 * copies and ends in a full refresh. The strengthen button compares the cost with the bag and then
 * warns, asks or sends. Nothing here changes a level; the records are read from EquipmentData at
 * each refresh.
 */
#include "client/game/equipment/view/StrengthenPage.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/NodeName.h"
#include "client/game/common/ResPath.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/Markup.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_equip_streng_total";
constexpr std::string_view LARGE_CELL = "ph_qhcell_select";
constexpr double ATTR_FONT_SIZE = 18;
constexpr double COST_FONT_SIZE = 16;
constexpr double PROP_FONT_SIZE = 17;
constexpr double PROP_BELOW_STARS = 34;
constexpr Vec2 FAIL_TEXT_AT{80, 30};
constexpr int COPY_ZORDER = 10;

// Placeholders give a corner and a size, while the cells here are anchored at their middle: x 100
// with width 80 gives 140.
Vec2 CenterOf(const UiConfig& placeholder) {
  return {placeholder->x + placeholder->w / 2, placeholder->y + placeholder->h / 2};
}

// Dereferences the controller without a check, so the page may be built and refreshed only while
// EquipmentCtrl exists.
EquipmentData& Data() {
  return EquipmentCtrl::Instance->Data();
}

// Slots count from 0 and the layout names from 1: slot 0 sits at ph_qhcell_1.
std::string CellPlaceholder(int slot) {
  return "ph_qhcell_" + std::to_string(slot + 1);
}

}  // namespace

StrengthenPage::~StrengthenPage() = default;

StrengthenRecord StrengthenPage::RecordOf(int slot) {
  return Data().GetOneStrengthList(static_cast<STRENGTH_INDEX>(slot));
}

QianghuaRender* StrengthenPage::GetCell(int slot) const {
  const auto found = qianghua_cells_.find(slot);
  // Null for a cancelled slot, which never gets a cell, and for all slots before Build or after
  // Release.
  return found == qianghua_cells_.end() ? nullptr : found->second.get();
}

bool StrengthenPage::IsTicked() const {
  // The visibility of the hook image is the setting itself; no separate flag has to be kept in
  // step with it.
  return view_.ui["layout_qh_auto_hook"].Image("img_hook").isVisible();
}

// Building.

void StrengthenPage::Build() {
  CreateAllQianghuaCells();
  CreateQianghuaStar();
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_streng", [this] { OnClickQhHandler(); });
  ui.OnClick("btn_explain", [] { OnClickQhTipHandler(); });
  XUI::RichTextSetCenter(ui.Rich("rich_cur_attr"));
  XUI::RichTextSetCenter(ui.Rich("rich_next_attr"));
  ui.OnClick("btn_nohint_checkbox", [this] { OnClickQhAutoUse(); });
  ui["layout_qh_auto_hook"].Image("img_hook").setVisible(false);  // Unticked at every build.
  if (!lab_prop_) {
    const UiConfig star = ui.Ph("ph_qh_star");
    const double width = STAR_GAP * STAR_COUNT;
    lab_prop_ = XUI::CreateText(star->x - STAR_GAP / 2 + width / 2, star->y - PROP_BELOW_STARS, width, 24, "",
                                {.font_size = PROP_FONT_SIZE, .color = COLOR3B::COLOR_FFDF3C});
    lab_prop_->setAnchorPoint(0.5, 0.5);
    ui.Layout(PAGE_ROOT).addChild(lab_prop_);
  }
  // The cells were filled from the records the client already holds; this request asks for the
  // current ones.
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::GET_INFO, 0, 0);
}

void StrengthenPage::CreateAllQianghuaCells() {
  // The bound is inclusive, so index StrengthCount is visited too. Cancelled slots are skipped,
  // which leaves gaps in the numbering; the cells are therefore kept in a map keyed by slot.
  for (int slot = 0; slot <= static_cast<int>(STRENGTH_INDEX::StrengthCount); ++slot) {
    const auto is_cancelled =
        std::ranges::find(EquipmentData::CancelEquipIndex, static_cast<STRENGTH_INDEX>(slot));
    if (is_cancelled != EquipmentData::CancelEquipIndex.end()) continue;
    CellPtr cell = CreateQianghuaCell(view_.ui.Ph(CellPlaceholder(slot)), RecordOf(slot));
    cell->AddClickEventListener(
        [this](BaseRender& render) { OnClickQianghuaCell(static_cast<QianghuaRender&>(render)); });
    qianghua_cells_[slot] = std::move(cell);
  }
  // The large cell gets no click listener, as it only mirrors the slot already selected.
  cur_qianghua_cell_ = CreateQianghuaCell(view_.ui.Ph(LARGE_CELL), RecordOf(strengthen_slot_));
}

StrengthenPage::CellPtr StrengthenPage::CreateQianghuaCell(const UiConfig& placeholder,
                                                           std::optional<StrengthenRecord> record) {
  auto cell = std::make_shared<QianghuaRender>();
  // Small cells take the large cell's layout as well and differ only in position, so a moving copy
  // looks the same at both ends of its way.
  cell->SetUiConfig(view_.ui.Ph(LARGE_CELL), true);
  cell->SetAnchorPoint(0.5, 0.5);
  const Vec2 center = CenterOf(placeholder);
  cell->SetPosition(center.x, center.y);
  view_.ui.Layout(PAGE_ROOT).addChild(cell->GetView());
  if (record) cell->SetData(*record);
  return cell;
}

void StrengthenPage::CreateQianghuaStar() {
  const Vec2 first = CenterOf(view_.ui.Ph("ph_qh_star"));
  stars_.clear();
  for (int k = 0; k < STAR_COUNT; ++k) {
    auto star = XUI::CreateImageView(first.x + k * STAR_GAP, first.y, ResPath::GetCommon("026"));
    // A star whose image could not be made is left out, so stars_ may be shorter than STAR_COUNT.
    // ShowStars goes by the real size.
    if (!star) continue;
    view_.ui.Layout(PAGE_ROOT).addChild(star);
    stars_.push_back(std::move(star));
  }
}

void StrengthenPage::Release() {
  qianghua_cells_.clear();
  cur_qianghua_cell_.reset();
  qh_act_cell1_.reset();
  qh_act_cell2_.reset();
  // A release in the middle of a move can leave the closing callback unrun. Without this reset the
  // page would ignore slot clicks after the next build.
  on_qh_action_ = false;
  stars_.clear();
  lab_prop_.reset();
  // Forgotten so that the first refresh after reopening does not take a level reached meanwhile
  // for a success to celebrate.
  old_strengthen_level_.reset();
}

// Refreshing.

void StrengthenPage::Flush(const FlushParams& keys) {
  if (keys.Has(FLUSH_ALL)) FlushAll();
  // A failure only floats a text; if the records changed too, the full refresh has to be asked for
  // with its own key.
  if (keys.Has(EquipmentCtrl::STRENGTHEN_FAIL)) FloatFail();
}

void StrengthenPage::FlushAll() {
  for (const auto& [slot, cell] : qianghua_cells_) {
    cell->SetData(RecordOf(slot));
    cell->SetSelect(slot == strengthen_slot_);
  }
  const StrengthenRecord record = RecordOf(strengthen_slot_);
  const int level = record.strengthen_level;
  const bool is_top = level >= Data().GetTopStrengthLevel();
  // The effect needs a remembered level of this same slot. On the first refresh, or just after a
  // change of slot, there is none and nothing plays. A refresh that leaves the level as it was,
  // such as a change in the bag, plays nothing either.
  if (old_strengthen_level_ && *old_strengthen_level_ != level) {
    const Vec2 at = CenterOf(view_.ui.Ph(LARGE_CELL));
    view_.SetShowPlayEff(EquipmentView::STRENGTHEN_EFFECT, at.x, at.y);
  }
  if (cur_qianghua_cell_) cur_qianghua_cell_->SetData(record);

  UiNodes& ui = view_.ui;
  const auto* current = Data().GetStrengthenAttrCfg(strengthen_slot_, level);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_cur_attr"),
      current ? RoleData::FormatAttrContent(*current) : Language::Text("Common", "No"), ATTR_FONT_SIZE,
      COLOR3B::OLIVE);
  // The attributes of the next level are missing at the top, and the text says so instead.
  const auto* next = Data().GetStrengthenAttrCfg(strengthen_slot_, level + 1);
  RichTextUtil::ParseRichText(ui.Rich("rich_next_attr"),
                              next ? RoleData::FormatAttrContent(*next, {.value_str_color = COLOR3B::GREEN})
                                   : Language::Text("Common", "AlreadyTopLv"),
                              ATTR_FONT_SIZE, COLOR3B::OLIVE);
  ShowStars(level);
  const std::vector<int>& props = Data().Tables().Strong().props;
  // The level is used as an index into props, so a level outside the table gives an empty line and
  // not a read past its end.
  lab_prop_->setString(level >= 0 && level < static_cast<int>(props.size())
                           ? Language::Format("Equipment", "StrengthPropLab", props[level])
                           : "");
  if (!ShowCost(strengthen_slot_, level)) return;  // Drawn again when the material's configuration arrives.
  XUI::SetButtonEnabled(&ui.Button("btn_streng"), !is_top);
  // Stored last, so that the comparison above sees the level of an earlier refresh and not the one
  // being drawn.
  old_strengthen_level_ = level;
}

void StrengthenPage::ShowStars(int level) {
  const auto [grade, star] = EquipmentData::FormatStrengthStar(level);
  for (int k = 1; k <= static_cast<int>(stars_.size()); ++k) {
    // Both the grade and the lit state are in the image name. With grade 2 and star 3, the first
    // three images load star_2_select and the rest star_2.
    const std::string name = "star_" + std::to_string(grade) + (k <= star ? "_select" : "");
    stars_[k - 1]->loadTexture(ResPath::GetEquipment(name));
  }
}

bool StrengthenPage::ShowCost(int slot, int level) {
  XRichText& material = view_.ui.Rich("rich_need_material");
  XRichText& coin = view_.ui.Rich("rich_need_species");
  // The cost is looked up under the level to be reached, so a slot at level 4 asks for the entry
  // of level 5.
  const EquipmentData::StrengthenCost cost = Data().GetStrengthenConsume(slot, level + 1);
  if (cost.item_id == 0) {
    // Nothing more to pay at the top: what the slot shown before cost must not stay on the page.
    RichTextUtil::ParseRichText(material, "", COST_FONT_SIZE);
    RichTextUtil::ParseRichText(coin, "", COST_FONT_SIZE);
    return true;
  }
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(cost.item_id);
  // False means only that the material's configuration is not here yet; its name is needed for the
  // text. NeedsFlushFor later recognises the arrival of that same item.
  if (config == nullptr) return false;
  const int64_t held = Data().Bag().CountOf(cost.item_id);
  // Holding exactly enough counts as enough: 3 of 5 picks NeedMaterial2, 5 of 5 picks
  // NeedMaterial1.
  const char* key = held < cost.item_count ? "NeedMaterial2" : "NeedMaterial1";
  RichTextUtil::ParseRichText(
      material, Language::Format("Equipment", key, RichTextUtil::Escape(config->name), held, cost.item_count),
      COST_FONT_SIZE);
  RichTextUtil::ParseRichText(coin, Language::Format("Equipment", "NeedCoin", cost.coin), COST_FONT_SIZE);
  return true;
}

void StrengthenPage::FloatFail() {
  SysMsgCtrl::FloatingText(&view_.ui.Button("btn_streng"), Language::Text("Equipment", "StrengthFail"),
                           FAIL_TEXT_AT.x, FAIL_TEXT_AT.y);
}

bool StrengthenPage::NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const {
  // Checked here because RecordOf and Data would dereference a null controller.
  if (EquipmentCtrl::Instance == nullptr) return false;
  const int level = RecordOf(strengthen_slot_).strengthen_level;
  const int material = Data().GetStrengthenConsume(strengthen_slot_, level + 1).item_id;
  // Only the material of the selected slot's next level matters, as no other item is named in the
  // cost. An id of 0 means there is no cost, so no arrival calls for a redraw.
  return material != 0 && std::ranges::any_of(arrived, [material](const ItemConfigRecord& c) {
           return c.item_id == material;
         });
}

GuideTarget StrengthenPage::FindGuideNode(std::string_view node_name) const {
  if (node_name != NodeName::QianghuaWeapon) return {};
  // The weapon cell is the one node offered as a guide target. The target holds a plain pointer to
  // the view, which stays owned by the cell.
  QianghuaRender* weapon = GetCell(static_cast<int>(STRENGTH_INDEX::Weapon));
  return weapon != nullptr ? GuideTarget{weapon->GetView().get(), true} : GuideTarget{};
}

// Controls.

void StrengthenPage::OnClickQianghuaCell(QianghuaRender& cell) {
  const std::optional<int> slot = cell.GetSlot();
  // Clicks are ignored while copies are moving, since a second change would reuse the two copies
  // in the middle of their way.
  if (!slot || on_qh_action_) return;
  // The new slot is stored before the animation, so a refresh during the move already shows the
  // attributes and cost of the new slot.
  const int old_slot = std::exchange(strengthen_slot_, *slot);
  if (old_slot == *slot) return;
  old_strengthen_level_.reset();  // A change of slot is no change of level.
  on_qh_action_ = true;

  const Vec2 large = CenterOf(view_.ui.Ph(LARGE_CELL));
  const Vec2 old_place = CenterOf(view_.ui.Ph(CellPlaceholder(old_slot)));
  const Vec2 new_place = CenterOf(view_.ui.Ph(CellPlaceholder(*slot)));
  // The old slot's copy goes from the large place back to its own, while the new slot's copy comes
  // the other way. Both take MOVE_SECONDS, so one closing callback, on the second, is enough for
  // the pair.
  MoveCopy(qh_act_cell1_, RecordOf(old_slot), large, old_place, {});
  MoveCopy(qh_act_cell2_, RecordOf(*slot), new_place, large, [this, arrived = *slot] {
    if (cur_qianghua_cell_) cur_qianghua_cell_->SetData(RecordOf(arrived));
    qh_act_cell2_->SetVisible(false);
    on_qh_action_ = false;
    FlushAll();
  });
}

void StrengthenPage::MoveCopy(CellPtr& copy, const StrengthenRecord& record, Vec2 from, Vec2 to,
                              std::function<void()> done) {
  // Each copy is created on its first move and reused afterwards; the record, position and
  // visibility are therefore set again for every run.
  if (!copy) {
    copy = CreateQianghuaCell(view_.ui.Ph(LARGE_CELL), std::nullopt);
    copy->GetView()->setLocalZOrder(COPY_ZORDER);
  }
  copy->SetData(record);
  copy->SetPosition(from.x, from.y);
  copy->SetVisible(true);
  // The steps run in order: the copy arrives, hides, and only then is the callback called to fill
  // the large cell and allow clicks again.
  std::vector<ActionPtr> steps{MoveTo::create(MOVE_SECONDS, to), Hide::create()};
  // The callback captures the page, so it is wrapped in the guard of the view's lifetime before
  // the action keeps it.
  if (done) steps.push_back(CallFunc::create(view_.ui.GetLifetime().Guard(std::move(done))));
  copy->GetView()->runAction(Sequence::create(std::move(steps)));
}

void StrengthenPage::OnClickQhAutoUse() {
  XImage& tick = view_.ui["layout_qh_auto_hook"].Image("img_hook");
  tick.setVisible(!tick.isVisible());
}

// Without the stone the next level takes, and without the tick that lets ingots make up for it, the request
// could only be refused: the page says what is missing and sends nothing. With the tick, the ingots the
// missing stones cost are asked for first.
void StrengthenPage::OnClickQhHandler() {
  const uint8_t is_use_gold = IsTicked() ? 1 : 0;
  const auto position = static_cast<uint8_t>(EquipmentData::GetEquipIndex(strengthen_slot_).value_or(0));
  const int level = RecordOf(strengthen_slot_).strengthen_level;
  const EquipmentData::StrengthenCost cost = Data().GetStrengthenConsume(strengthen_slot_, level + 1);
  // With a cost of 5 and 3 held, 2 are missing. Holding 8 would give -3, which the lower bound
  // turns into 0; a level without a material has nothing missing.
  const int64_t missing =
      cost.item_id != 0 ? std::max<int64_t>(0, cost.item_count - Data().Bag().CountOf(cost.item_id)) : 0;
  const ItemConfigRecord* config = missing > 0 ? ItemPort::Get().GetItemConfig(cost.item_id) : nullptr;
  const std::string name = config != nullptr ? config->name : std::string();
  if (missing > 0 && is_use_gold == 0) {
    SysMsgCtrl::ErrorRemind(Language::Format("Equipment", "StrengthLackMaterial", name));
    return;
  }
  // Reached with something missing only when the tick is set. Two missing at a price of 50 are
  // announced as 100. A material without a price skips the question and goes to the request below.
  if (missing > 0 && cost.item_price > 0) {
    if (!fill_confirm_) fill_confirm_ = NewView<Alert>();
    fill_confirm_->SetLableString(
        Language::Format("Equipment", "StrengthFillConfirm", name, missing * cost.item_price));
    // The position is captured by value, so the confirmation strengthens the slot the question was
    // about even if the selection has changed. The literal 1 stands for the tick, which was set
    // when the question was asked.
    fill_confirm_->SetOkFunc([position](bool, const AnyValue&) {
      EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, position, 1);
    });
    fill_confirm_->Open();
    return;
  }
  // With enough material the flag still carries the tick as it stands.
  EquipmentCtrl::SendEquipStrengthen(EQUIP_POS_STRENG_OP::STRENG, position, is_use_gold);
}

void StrengthenPage::OnClickQhTipHandler() {
  if (DescTip::Instance == nullptr) return;
  DescTip::Instance->SetContent(Language::Text("Equipment", "StrengthDetail"),
                                Language::Text("Equipment", "StrengthTitle"));
}

}  // namespace ostrel
