/*
 * Turns the stored god-equipment levels into widgets and sends the player's requests to the
 * server. A showing picks the slot and asks for the levels; a flush with the god-equipment key
 * copies them from GodEquipData into the cells, then redraws the selected slot from its cell. A
 * tap redraws from the cell alone, so a slot without a level can't be selected by tapping. The
 * advance and activation buttons only send a request, and the picture changes with a later flush.
 */
#include "client/game/godequip/GodEquipView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/godequip/GodEquipCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int ATTR_FONT_SIZE = 18;
constexpr int COST_FONT_SIZE = 16;
constexpr double PIECE_FRAME_INTERVAL = 0.17;
constexpr int EFFECT_ZORDER = 99;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

GodEquipData* Store() {
  return GodEquipData::Instance;
}

// With zero set, keeps the attribute types but replaces each value by 0, so {type 3, value 120}
// becomes {type 3, value 0}. A slot with no attributes yet can then list what the next level will
// raise.
std::vector<AttrBonus> Bonuses(const std::vector<AttrEntry>& attrs, bool zero = false) {
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& attr : attrs) bonuses.push_back({attr.type, zero ? 0 : attr.value});
  return bonuses;
}

// Adds up every stack of the item in the equipment bag: stacks of 20 and 5 give 25, and an absent
// item gives 0. Each call walks the whole bag.
int64_t BagCount(int item_id) {
  int64_t count = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id) count += item.num;
  }
  return count;
}

std::shared_ptr<AnimateSprite> LoopingEffect(int effect_id, double frame_interval = FrameTime::Effect) {
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  return AnimateSprite::create(anim.path, anim.name, 0, frame_interval);
}

}  // namespace

GodEquipView::GodEquipView() : XuiBaseView(ViewName::GodEquip) {
  texture_path_list = {"res/xui/equipment.png", "res/xui/common.png", "res/xui/equipbg.png",
                       "res/xui/god_equip.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"god_equip_ui_cfg", "layout_god_equip", {0}}};
  titlePath = ResPath::GetLGodEquip("006");
  is_any_click_close = true;
}

GodEquipView::~GodEquipView() = default;

std::optional<int> GodEquipView::CellLevel(int slot) const {
  const auto found = god_equip_cells_.find(slot);
  return found == god_equip_cells_.end() ? std::nullopt : found->second.level;
}

bool GodEquipView::CellGlows(int slot) const {
  const auto found = god_equip_cells_.find(slot);
  return found != god_equip_cells_.end() && found->second.glow && found->second.glow->isVisible();
}

XButton* GodEquipView::CellButton(int slot) const {
  const auto found = god_equip_cells_.find(slot);
  return found == god_equip_cells_.end() ? nullptr : found->second.button.get();
}

std::optional<std::string> GodEquipView::StageImage(int level) {
  static const std::array<std::string_view, 5> STAGES{"001", "002", "003", "007", "008"};
  // Levels 2 to 6 index the table from 0, so level 4 takes entry 2, "003". The check for level 1
  // and below comes first, which keeps the subtraction from going negative before the cast to
  // size_t.
  if (level <= 1) return std::nullopt;
  if (level <= 6) return ResPath::GetLGodEquip(std::string(STAGES[static_cast<size_t>(level - 2)]));
  return ResPath::GetLGodEquip("001");
}

int GodEquipView::SlotOfPage(int page) {
  // Integer division drops the last digit: page 35 gives slot 3, while page 7 gives 0 and falls
  // back to slot 1.
  const int slot = page / 10;
  return slot >= 1 && slot <= GodEquipData::StrengthCount ? slot : 1;
}

// Hooks.

void GodEquipView::LoadCallBack(int, int loaded_times) {
  // The cells are rebuilt on every call, while the handlers and the activation glow below are set
  // up on the first load only, so that they aren't attached twice.
  CreateCells();
  if (loaded_times != 1) return;
  ui.OnClick("btn_up", [this] { GodEquipUpgrade(); });
  ui.OnClick("btn_activate", [this] { GodEquipUpgrade(); });
  ui.OnClick("btn_god_tips", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("RoleView", "GodEquipTipsContent"),
                                    Language::Text("RoleView", "GodEquipTipsTitle"));
    }
  });
  XButton& activate = ui.Button("btn_activate");
  activate.setVisible(false);
  eff_activate_ = LoopingEffect(ACTIVATE_GLOW_EFFECT);
  const Size size = activate.getContentSize();
  eff_activate_->setPosition({size.width / 2, size.height / 2});
  eff_activate_->setVisible(false);
  activate.addChild(eff_activate_, EFFECT_ZORDER);
}

void GodEquipView::CreateCells() {
  god_equip_cells_.clear();
  XLayout& panel = ui.Layout("layout_god_equip");
  // The click handlers capture this, so they also hold a weak token of the ui's lifetime and do
  // nothing once it has expired. Without it a late click could reach a view that is gone.
  const std::weak_ptr<const void> alive = ui.GetLifetime().Watch();
  for (int slot = 1; slot <= GodEquipData::StrengthCount; ++slot) {
    const UiConfig place = ui.Ph("ph_qhcell_" + std::to_string(slot));
    // The entry is made before the button, so a slot whose button can't be created still has a
    // cell and can be given a level; that is why the other methods test cell.button.
    Cell& cell = god_equip_cells_[slot];
    cell.button = XUI::CreateButton(place->x, place->y, 0, 0, false, ResPath::GetCommon("0_equip_ta_0"));
    if (!cell.button) continue;
    cell.button->setToggle(true);
    cell.button->addClickEventListener([this, alive, slot] {
      if (!alive.expired()) OnClickEquipCellBtn(slot);
    });
    cell.glow = LoopingEffect(CELL_GLOW_EFFECT);
    cell.glow->setVisible(false);
    cell.button->addChild(cell.glow, EFFECT_ZORDER);
    panel.addChild(cell.button);
  }
}

void GodEquipView::OpenCallBack() {
  PlayOpenCloseSound();
}

void GodEquipView::ShowIndexCallBack(int index) {
  GodEquipCtrl::CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE::GET_INFO, 0);
  cur_select_index_ = SlotOfPage(index);
  for (auto& [slot, cell] : god_equip_cells_) {
    if (cell.button) cell.button->setTogglePressed(slot == cur_select_index_);
  }
}

void GodEquipView::OnFlush(const FlushParams& param_list, int) {
  if (!param_list.Has(GodEquipCtrl::FLUSH_GOD_EQUIP_DATA)) return;
  // The cells go first: the second call reads the selected slot's level from its cell and would
  // otherwise draw the previous one.
  UpdateGodEquipCellView();
  UpdateGodEquipView();
}

void GodEquipView::CloseCallBack() {
  PlayOpenCloseSound();
}

void GodEquipView::ReleaseCallBack() {
  // Clearing the cells also forgets their levels. The piece effect must go as well, because
  // ShowPieceEffect makes and attaches a new sprite only when eff_equip_ is null.
  god_equip_cells_.clear();
  eff_equip_.reset();
  eff_activate_.reset();
}

// Refreshes.

void GodEquipView::UpdateGodEquipCellView() {
  GodEquipData* store = Store();
  if (store == nullptr) return;
  for (auto& [slot, cell] : god_equip_cells_) {
    // A slot missing from the store's list keeps its last level, picture and glow; only its
    // pressed state is set again.
    const auto found = store->GetAdvancedList().find(slot);
    if (found != store->GetAdvancedList().end()) {
      cell.level = found->second;
      if (cell.button)
        cell.button->loadTextureNormal(ResPath::GetLGodEquip("equip_cell_" + std::to_string(slot)));
      // The glow asks about the level after the present one: a cell at level 2 glows if the store
      // says that level 3 can be reached.
      if (cell.glow) cell.glow->setVisible(store->IsCanAdvancedByIndexLevel(slot, found->second + 1));
    }
    if (cell.button) cell.button->setTogglePressed(slot == cur_select_index_);
  }
}

void GodEquipView::UpdateGodEquipView() {
  const std::optional<int> level = CellLevel(cur_select_index_);
  if (level) UpdateGodEquipAllViewByData(cur_select_index_, *level);
}

void GodEquipView::OnClickEquipCellBtn(int slot) {
  const std::optional<int> level = CellLevel(slot);
  if (!level) return;
  cur_select_index_ = slot;
  UpdateGodEquipAllViewByData(slot, *level);
  for (auto& [k, cell] : god_equip_cells_) {
    if (cell.button) cell.button->setTogglePressed(k == slot);
  }
}

void GodEquipView::UpdateGodEquipAllViewByData(int slot, int level) {
  GodEquipData* store = Store();
  if (store == nullptr || GetRootNode() == nullptr) return;
  XButton& upgrade = ui.Button("btn_up");
  XButton& activate = ui.Button("btn_activate");
  // Level 0 means the piece isn't activated: no piece effect, and the activation button in place
  // of the advance button.
  ShowPieceEffect(slot, level > 0);
  activate.setVisible(level == 0);
  upgrade.setVisible(level > 0);
  ShowActivateGlow(store->IsCanAdvancedByIndexLevel(slot, level + 1));

  // Attributes of this level and the next.
  const std::optional<std::vector<AttrEntry>> current = store->GetAdvancedAttrCfg(slot, level);
  const std::optional<std::vector<AttrEntry>> next = store->GetAdvancedAttrCfg(slot, level + 1);
  const AttrContentColors olive{.type_str_color = COLOR3B::OLIVE, .value_str_color = COLOR3B::OLIVE};
  std::string current_text;
  // A level without attributes borrows the next level's types with zero values, so both texts list
  // the same attributes: 0 now against, say, 50 next.
  if (current && !current->empty()) {
    current_text = RoleData::FormatAttrContent(Bonuses(*current), olive);
  } else if (next) {
    current_text = RoleData::FormatAttrContent(Bonuses(*next, true), olive);
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_godequip_cur_attr"), current_text, ATTR_FONT_SIZE);
  // The top is judged by whether the next level has an item, not by missing attributes: if the
  // item exists but its attributes aren't available, the text stays empty instead of claiming the
  // top level.
  const bool has_next_row = store->GetGodEquipItemIDByLevel(slot, level + 1).has_value();
  std::string next_text;
  if (next) {
    next_text = RoleData::FormatAttrContent(
        Bonuses(*next), {.type_str_color = COLOR3B::OLIVE, .value_str_color = COLOR3B::GREEN});
  } else if (!has_next_row) {
    next_text = Language::Text("Common", "AlreadyTopLv");
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_godequip_next_attr"), next_text, ATTR_FONT_SIZE);

  // The cost of the next level.
  XRichText& material = ui.Rich("rich_need_material");
  XRichText& coin = ui.Rich("rich_need_coin");
  if (const std::optional<GodEquipData::Cost> cost = store->GetGodEquipAdvancedConsume(slot, level + 1)) {
    const ItemConfigRecord* config =
        cost->item_id != 0 ? ItemPort::Get().GetItemConfig(cost->item_id) : nullptr;
    if (cost->item_id != 0 && config == nullptr) return;  // Its arrival refreshes the window.
    const int64_t held = BagCount(cost->item_id);
    const bool material_short = held < cost->item_count;
    // Coins and bound coins pay together: 600 and 500 cover a cost of 1000.
    const double coins =
        RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_COIN) + RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN);
    const bool coin_short = coins < cost->coins;
    RichTextUtil::ParseRichText(
        material,
        Language::Format("Equipment", material_short ? "NeedMaterial2" : "NeedMaterial1",
                         config != nullptr ? config->name : std::string(), held, cost->item_count),
        COST_FONT_SIZE);
    RichTextUtil::ParseRichText(
        coin, Language::Format("Equipment", coin_short ? "NeedCoin2" : "NeedCoin1", cost->coins),
        COST_FONT_SIZE);
    // Either shortage disables the button. With 3 of 5 materials held, the text is NeedMaterial2
    // and the button is disabled even if the coins suffice.
    upgrade.setEnabled(!material_short && !coin_short);
    upgrade.setVisible(!activate.isVisible());
  } else {
    RichTextUtil::ParseRichText(material, "", COST_FONT_SIZE);
    RichTextUtil::ParseRichText(coin, "", COST_FONT_SIZE);
    // Without a cost for the next level there is nothing to advance to, so the advance button
    // goes. At level 0 the activation button stays as set above.
    upgrade.setVisible(false);
    if (level > 0) activate.setVisible(false);
  }

  // Name and stage images.
  ui.Image("img_equip_title").loadTexture(ResPath::GetLGodEquip("equip_name_" + std::to_string(slot)));
  XImage& stage = ui.Image("img_equip_level");
  const std::optional<std::string> stage_image = StageImage(level);
  stage.setVisible(stage_image.has_value());
  if (stage_image) stage.loadTexture(*stage_image);
}

void GodEquipView::ShowPieceEffect(int slot, bool visible) {
  if (!visible) {
    if (eff_equip_) eff_equip_->setVisible(false);
    return;
  }
  // One sprite serves all slots: it is created and attached on first use and afterwards only gets
  // another animation, slot 3 taking effect 203.
  if (!eff_equip_) {
    const UiConfig place = ui.Ph("ph_equip_eff");
    eff_equip_ = AnimateSprite::create();
    eff_equip_->setPosition({place->x, place->y});
    ui.Layout("layout_god_equip").addChild(eff_equip_, EFFECT_ZORDER);
  }
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(PIECE_EFFECT_BASE + slot);
  eff_equip_->setAnimate(anim.path, anim.name, 0, PIECE_FRAME_INTERVAL);
  eff_equip_->setVisible(true);
}

void GodEquipView::ShowActivateGlow(bool visible) {
  if (eff_activate_) eff_activate_->setVisible(visible);
}

void GodEquipView::GodEquipUpgrade() {
  // Sends only the selected slot; neither the level nor the widgets change here. Activation is the
  // same request, made at level 0.
  GodEquipCtrl::CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE::STRENG, cur_select_index_);
}

}  // namespace ostrel
