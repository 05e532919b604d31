/*
 * Shows the three synthesis tabs and the bamboo-hat tab, and sends the compose and upgrade
 * requests. Opening subscribes to item, bag and equipment changes and builds the entry lists;
 * loading a tab builds its widgets once; showing it selects the first entry. Changes arrive as
 * flushes: a full one recounts the lists and repaints the shown tab, a keyed one updates a badge
 * or plays a hat effect. The choice is kept as an entry key, because a recount can reorder the
 * list. Closing drops those subscriptions and release drops the widgets, but the lists stay.
 */
#include "client/game/hallow/HallowView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/hallow/HallowCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/SlotCell.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "protocolcommon/records/ItemRecord.h"
#include "client/systool/EventSystem.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int SYNTHESIS_TABS = 3;
constexpr int BAMBOO_HAT_CODE = 9;  // The special-slot upgrade code of the bamboo hat.
constexpr int HAT_TAB = TabIndex::hallow_bamboo_hat;
constexpr int TAB_FONT_SIZE = 26;
constexpr double TAB_SPACING = 15;
constexpr double LIST_SPACING = 10;
constexpr int ATTR_FONT_SIZE = 22;
constexpr double NUMBER_SPACING = -2;
constexpr double ACTIVATE_EFFECT_SCALE = 1.2;
constexpr int EFFECT_ZORDER = 99;
// The flush keys of the four tab badges, by tab.
constexpr std::array<std::string_view, 4> BADGE_KEYS{"godweapon", "godequip", "godaccessories", "bamboohat"};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Null while no HallowData exists, so callers test it before use.
HallowData* Store() {
  return HallowData::Instance;
}

std::vector<AttrBonus> Bonuses(const ItemConfigRecord& record) {
  std::vector<AttrBonus> bonuses;
  for (const auto& [position, attr] : ItemConfig::FromRecord(record).staitcAttrs)
    bonuses.push_back({attr.type, attr.value});
  return bonuses;
}

double Score(const ItemConfigRecord& record) {
  CommonDataManager::AttrList attrs;
  for (const auto& [position, attr] : ItemConfig::FromRecord(record).staitcAttrs) attrs.push_back(attr);
  return CommonDataManager::GetAttrSetScore(attrs);
}

Color3B QualityColor(const ItemConfigRecord& record) {
  return ItemQualityColor(record.show_quality);
}

const AttrContentColors OLIVE{.type_str_color = COLOR3B::OLIVE, .value_str_color = COLOR3B::OLIVE};

// The bag count over the needed count, white, or red when the bag holds fewer.
void ShowMaterial(HallowCell& cell, int item_id, int need) {
  const int64_t held = HallowData::BagCount(item_id);
  cell.SetData(CellItem{.item_id = item_id, .num = 1});
  // Holding 12 where 30 are needed shows "12/30" in red; holding exactly 30 shows white.
  cell.SetRightBottomText(std::to_string(held) + "/" + std::to_string(need),
                          held < need ? COLOR3B::RED : COLOR3B::WHITE);
}

void MakeNumberBar(std::optional<NumberBar>& bar, XLayout& parent, const UiConfig& where) {
  bar.emplace();
  bar->Create(where->x, where->y, 0, 0, ResPath::GetMainui("num_"));
  bar->SetSpace(NUMBER_SPACING);
  // Shows 0 until an item's configuration arrives and its score can be computed.
  bar->SetNumber(0);
  parent.addChild(bar->GetView(), EFFECT_ZORDER);
}

}  // namespace

HallowView::HallowView() : XuiBaseView(ViewName::Hallow) {
  def_index = TabIndex::hallow_god_epuip;
  is_modal = true;
  texture_path_list = {"res/xui/hallow.png"};
  // The trailing numbers are the indexes a layout serves. The synthesis tabs 1 to 3 share one
  // page, which has to agree with SYNTHESIS_TABS; LoadCallBack relies on the same split.
  config_tab = {{"hallow_ui_cfg", "layout_hallow_frame", {0}},
                {"hallow_ui_cfg", "layout_hallow_synthesis", {1, 2, 3}},
                {"hallow_ui_cfg", "layout_hallow_items", {1, 2, 3}},
                {"hallow_ui_cfg", "layout_bamboo_hat", {HAT_TAB}}};
  if (GlobalEventSystem != nullptr) {
    // Bound for the life of the window rather than while it is open, so remind_hallow_ keeps
    // collecting counts that ShowIndexCallBack paints later.
    remind_change_ = GlobalEventSystem->Bind(
        OtherEventType::REMIND_CAHANGE,
        [this](std::string_view name, int count) { RemindHallowChange(name, count); });
  }
}

HallowView::~HallowView() = default;

// Queries.

const std::vector<HallowEntry>& HallowView::Entries(int tab) const {
  // A static empty list lets the method return a reference for a tab that has no entries yet.
  static const std::vector<HallowEntry> none;
  const auto found = entries_.find(tab);
  return found == entries_.end() ? none : found->second;
}

// Finds the chosen key's present position, counted from 1, with 0 for none. It searches at each
// call because Recount may have moved the entry since it was chosen.
int HallowView::ChosenPosition() const {
  if (!chosen_key_) return 0;
  const auto& entries = Entries(chosen_tab_);
  for (size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].key == *chosen_key_) return static_cast<int>(k) + 1;
  }
  return 0;
}

// The pointer leads into entries_. After a recount the same address can hold another entry, so it
// must not be kept across a flush.
const HallowEntry* HallowView::ChosenEntry() const {
  const int position = ChosenPosition();
  return position > 0 ? &Entries(chosen_tab_)[static_cast<size_t>(position - 1)] : nullptr;
}

int HallowView::TabRemind(int tab) const {
  const auto found = remind_hallow_.find(tab);
  return found == remind_hallow_.end() ? 0 : found->second;
}

// The stars start again with each stage: level 1 shows 0, a level equal to LEVELS_PER_STAGE shows
// one fewer than that number, and the level after it shows 0 again.
int HallowView::StarsOfLevel(int level) {
  return level >= 1 ? (level - 1) % LEVELS_PER_STAGE : 0;
}

int HallowView::ShownTab() const {
  return GetShowIndex();
}

// Hooks.

void HallowView::OpenCallBack() {
  PlayOpenCloseSound();
  // Painting stops early when an item's configuration is not there yet; this notice repaints the
  // shown tab once configurations arrive.
  config_notice_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
    if (ShownTab() > 0) Flush(ShownTab());
  });
  bag_notice_ = EquipmentBag::Get().NotifyDataChangeCallBack(
      [this](const BagChange& change) { ItemDataChangeCallback(change); });
  // Records what is worn before listening for changes. EquipmentDataChangeCallback compares with
  // this to tell putting on from upgrading, and without it the first upgrade after opening would
  // look like putting on.
  for (const auto& [position, worn] : EquipPort::Get().GetDataList()) {
    const auto* record = worn.As<ItemRecord>();
    worn_before_[position] = record != nullptr ? record->item_id : 0;
  }
  equip_notice_ = EquipPort::Get().NotifyDataChangeCallBack(
      [this](std::optional<int> position) { EquipmentDataChangeCallback(position); });
  BuildLists();
}

void HallowView::BuildLists() {
  // The lists are built once, with the profession, sex and server day of that moment; afterwards
  // only the ready flags and the order change. Without data the flag stays false, so the next
  // opening tries again.
  if (lists_built_ || Store() == nullptr) return;
  lists_built_ = true;
  const int prof = HallowData::Profession(), sex = HallowData::Sex(), open_day = HallowData::OpenDay();
  ItemPort& items = ItemPort::Get();
  for (int tab = 1; tab <= SYNTHESIS_TABS; ++tab) {
    entries_[tab] = Store()->BuildEntries(tab, prof, sex, open_day);
    for (const HallowEntry& entry : entries_[tab]) {
      // The results are not used here: the calls ask early for the configurations of the entries,
      // results and materials that the pages will need.
      items.GetItemConfig(entry.item_id);
      for (const HallowRow& row : entry.rows) {
        items.GetItemConfig(row.award_id);
        items.GetItemConfig(row.consume_id);
      }
    }
  }
}

void HallowView::LoadCallBack(int index, int) {
  // This runs for several indexes, but the tab bar belongs to the whole window and is made only
  // once.
  if (!tabbar_) {
    if (XLayout* root = GetRootNode()) {
      const UiConfig where = ui.Ph("ph_tabbar");
      tabbar_.emplace().CreateWithNameList(
          *root, where->x, where->y, [this](int tab) { ChangeToIndex(tab); },
          Language::List("Hallow", "TabGroup"), false, ResPath::GetCommon("toggle_118"), TAB_FONT_SIZE);
      tabbar_->SetSpaceInterval(TAB_SPACING);
      // The plain pointer aliases the object inside tabbar_, so ReleaseCallBack has to clear it
      // together with the optional.
      tabbar = &*tabbar_;
      if (ViewManager::Instance != nullptr)
        ViewManager::Instance->RegsiterTabFunUi(ViewName::Hallow, &*tabbar_);
    }
  }
  if (index >= 1 && index <= SYNTHESIS_TABS) BuildSynthesisPage();
  if (index == HAT_TAB) BuildHatPage();
}

void HallowView::BuildSynthesisPage() {
  // Three tabs load this page, and the flag keeps the second and third from building the widgets
  // again.
  if (synthesis_built_) return;
  synthesis_built_ = true;
  XLayout& page = ui.Layout("layout_hallow_synthesis");
  entry_list_.emplace();
  entry_list_->CreateView(ui.Ph("ph_entry_list"), {.ui_config = ui.Ph("ph_entry_item")});
  entry_list_->SetItemsInterval(LIST_SPACING);
  entry_list_->SetJumpDirection(ListView::Top);
  // The list reports a position counted from 1, which ChooseEntry turns into an entry key.
  entry_list_->SetSelectCallBack([this](AllEquipsItemRender*, int position) { ChooseEntry(position); });
  page.addChild(entry_list_->GetView());
  MakeNumberBar(power_, page, ui.Ph("ph_hallow_power"));
  // Placeholders are numbered from 1, so cell 0 sits at ph_material_1.
  for (size_t k = 0; k < material_cells_.size(); ++k)
    PlaceSlotCell(material_cells_[k].emplace(), page, ui.Ph("ph_material_" + std::to_string(k + 1)));
  ui.OnClick("layout_hallow_model", [this] { OpenChosenTip(); });
  ui.OnClick("btn_compose", [this] { ComposeEquip(); });
}

void HallowView::BuildHatPage() {
  if (hat_built_) return;
  hat_built_ = true;
  XLayout& page = ui.Layout("layout_bamboo_hat");
  MakeNumberBar(hat_power_, page, ui.Ph("ph_hat_power"));
  for (size_t k = 0; k < hat_cells_.size(); ++k)
    PlaceSlotCell(hat_cells_[k].emplace(), page, ui.Ph("ph_hat_material_" + std::to_string(k + 1)));
  std::vector<Vec2> star_places;
  // Collects the star places in order from ph_star_1 to the one numbered STAR_COUNT, because
  // stars_ takes them as one list.
  for (int k = 1; k <= STAR_COUNT; ++k) {
    const UiConfig where = ui.Ph("ph_star_" + std::to_string(k));
    star_places.push_back({where->x, where->y});
  }
  stars_.Create(page, star_places, EFFECT_ZORDER);
  XButton& activate = ui.Button("btn_activate");
  // The effect is attached to the button itself, so it appears and disappears with it.
  RenderUnit::CreateEffect(ACTIVATE_EFFECT, &activate, {.zorder = EFFECT_ZORDER})
      ->setScale(ACTIVATE_EFFECT_SCALE);
  // Activating and upgrading send the same request. FlushBambooHatView shows just one of the two
  // buttons, depending on whether a hat is worn.
  ui.OnClick("btn_activate", [this] { OnUpgradeClicked(); });
  ui.OnClick("btn_upgrade", [this] { OnUpgradeClicked(); });
  ui.OnClick("layout_hat_display", [this] { OpenShunXingTips(); });
}

void HallowView::ShowIndexCallBack(int index) {
  if (tabbar_) tabbar_->ChangeToIndex(index);
  if (index >= 1 && index <= SYNTHESIS_TABS) {
    // Showing a synthesis tab starts from its first entry, and an empty tab has no choice. The hat
    // tab leaves the earlier choice alone, as it does not use it.
    const auto& entries = Entries(index);
    chosen_tab_ = index;
    chosen_key_ = entries.empty() ? std::nullopt : std::optional<int>(entries.front().key);
  }
  // Paints the four badges from the stored counts, since a count may have changed before the tab
  // bar existed.
  if (tabbar_) {
    for (int tab = 1; tab <= HAT_TAB; ++tab) tabbar_->SetRemindByIndex(tab, TabRemind(tab) > 0);
  }
  Flush(index);
}

void HallowView::CloseCallBack() {
  // A closed window needs no repaints from item, bag or equipment changes. The red-dot
  // subscription is kept on purpose out of this group, so the counts stay current.
  config_notice_.Reset();
  bag_notice_.Reset();
  equip_notice_.Reset();
  PlayOpenCloseSound();
}

void HallowView::ReleaseCallBack() {
  // The tab bar is unregistered before it is destroyed, because the view manager was given its
  // address.
  if (ViewManager::Instance != nullptr && tabbar_)
    ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Hallow);
  tabbar = nullptr;
  tabbar_.reset();
  entry_list_.reset();
  power_.reset();
  model_.reset();
  for (auto& cell : material_cells_) cell.reset();
  // Clearing the built flags here and below lets the next load make the widgets anew. The entry
  // lists and the chosen key are plain data and survive the release.
  synthesis_built_ = false;
  hat_power_.reset();
  for (auto& cell : hat_cells_) cell.reset();
  stars_.Reset();
  hat_level_effect_.reset();
  hat_once_effect_.reset();
  hat_built_ = false;
}

void HallowView::OnFlush(const FlushParams& param_list, int index) {
  if (param_list.Has(FLUSH_ALL)) {
    // The recount comes before painting, since the page shows the ready flags and the sorted order
    // it produces.
    RecountAll();
    if (index >= 1 && index <= SYNTHESIS_TABS) FlushSynthesisPage(index);
    if (index == HAT_TAB) FlushBambooHatView();
  }
  // A keyed flush touches only the badge it names: "godequip" is at index 1 and updates tab 2.
  for (size_t k = 0; k < BADGE_KEYS.size(); ++k) {
    const int tab = static_cast<int>(k) + 1;
    if (param_list.Has(BADGE_KEYS[k]) && tabbar_) tabbar_->SetRemindByIndex(tab, TabRemind(tab) > 0);
  }
  // The one-time effects play only while the hat tab is shown; on another tab their keys are
  // ignored.
  if (index == HAT_TAB && param_list.Has(UPGRADE_KEY)) PlayHatEffect(UPGRADE_EFFECT);
  if (index == HAT_TAB && param_list.Has(PUT_ON_KEY)) PlayHatEffect(PUT_ON_EFFECT);
}

// The synthesis page.

void HallowView::RecountAll() {
  for (auto& [tab, entries] : entries_) HallowData::Recount(entries);
}

void HallowView::FlushSynthesisPage(int tab) {
  if (!entry_list_) return;
  const auto& entries = Entries(tab);
  entry_list_->SetDataList(entries);
  // The choice falls back to the first entry when it belongs to another tab, was never made or its
  // key is gone. Otherwise it follows its entry: one that becomes payable and moves from position
  // 4 to 1 stays selected.
  if (chosen_tab_ != tab || !chosen_key_ || ChosenPosition() == 0) {
    chosen_tab_ = tab;
    chosen_key_ = entries.empty() ? std::nullopt : std::optional<int>(entries.front().key);
  }
  // Looked up again because the lines above may have changed the choice. 0 now means the list is
  // empty, and the page keeps what it shows.
  const int position = ChosenPosition();
  if (position == 0) return;
  entry_list_->ChangeToIndex(position);
  ShowChosen(tab, position);
}

void HallowView::ChooseEntry(int position) {
  const int tab = ShownTab();
  const auto& entries = Entries(tab);
  // Refuses positions outside the list before they are used as an index, as positions count from 1
  // and the vector from 0.
  if (position < 1 || position > static_cast<int>(entries.size())) return;
  chosen_tab_ = tab;
  chosen_key_ = entries[static_cast<size_t>(position - 1)].key;
  if (entry_list_) entry_list_->ChangeToIndex(position);
  ShowChosen(tab, position);
}

// The position must lie between 1 and the number of entries, which both callers make sure of.
void HallowView::ShowChosen(int tab, int position) {
  if (GetRootNode() == nullptr || !synthesis_built_) return;
  const HallowEntry& entry = Entries(tab)[static_cast<size_t>(position - 1)];
  XText& name = ui.Text("lbl_chosen_hallow_name");
  name.setString(entry.name);
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry.item_id);
  if (config == nullptr) return;  // Its arrival refreshes the page.
  name.setColor(QualityColor(*config));
  shown_power_ = Score(*config);
  // The cast drops the fraction, so a score of 1234.9 shows as 1234.
  if (power_) power_->SetNumber(static_cast<int64_t>(shown_power_));
  RichTextUtil::ParseRichText(ui.Rich("rich_attr_add"), RoleData::FormatAttrContent(Bonuses(*config), OLIVE),
                              ATTR_FONT_SIZE);
  ShowModel(tab, position, entry);
  // Emptied before anything is filled, because an entry without rows leaves just below and would
  // otherwise still show the previous entry's material.
  for (auto& cell : material_cells_) {
    if (cell) {
      cell->ClearData();
      cell->SetRightBottomText("");
    }
  }
  XButton& compose = ui.Button("btn_compose");
  if (entry.rows.empty()) {
    compose.setEnabled(false);
    return;
  }
  // Only the first row is shown, and ComposeEquip sends the same one, so what the player sees is
  // what is composed.
  const HallowRow& row = entry.rows.front();
  if (material_cells_[0]) ShowMaterial(*material_cells_[0], row.consume_id, row.consume_count);
  compose.setEnabled(HallowData::BagCount(row.consume_id) >= row.consume_count);
}

// The accessory tab plays the effect of the entry's first row, so it changes with the choice. The
// other two tabs show a large model taken from the item's shape, and only for the entry at
// position 1.
void HallowView::ShowModel(int tab, int position, const HallowEntry& entry) {
  const UiConfig where = ui.Ph("ph_hallow_model");
  std::optional<ResPath::AnimPath> anim;
  if (tab == TabIndex::hallow_accessory) {
    const int effect = entry.rows.empty() ? 0 : entry.rows.front().item_eff;
    // Hidden rather than removed, so the next entry with an effect can reuse the sprite.
    if (effect == 0) {
      if (model_) model_->setVisible(false);
      return;
    }
    anim = ResPath::GetEffectUiAnimPath(effect);
  } else if (position == 1) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry.item_id);
    if (config == nullptr || config->shape == 0) return;  // No model to show.
    anim = tab == TabIndex::hallow_god_epuip
               ? ResPath::GetWuqiBigAnimPath(config->shape, SceneObjState::Stand, GameMath::DirDown)
               : ResPath::GetRoleBigAnimPath(config->shape, SceneObjState::Stand, GameMath::DirDown);
  } else {
    return;  // The large model of the first entry stays.
  }
  // One sprite serves the three synthesis tabs; it is made at the first model and afterwards only
  // gets a new animation.
  if (!model_) {
    model_ = AnimateSprite::create();
    model_->setPosition({where->x, where->y});
    ui.Layout("layout_hallow_model").addChild(model_, EFFECT_ZORDER);
  }
  model_->setAnimate(anim->path, anim->name, 0, FrameTime::Effect);
  model_->setVisible(true);
}

void HallowView::OpenChosenTip() const {
  const HallowEntry* entry = ChosenEntry();
  if (entry == nullptr) return;
  ItemPort::Get().OpenItem(CellItem{.item_id = entry->item_id, .num = 1}, ItemTipFrom::FROM_NORMAL, {});
}

// Sends the chosen entry's first row. From tab 2 the request carries type 6, the entry's key and
// the row's place in the profession's list, counted from 1. The bag is not checked here:
// ShowChosen enables the button by the material held.
void HallowView::ComposeEquip() {
  const HallowEntry* entry = ChosenEntry();
  const std::optional<int> type = HallowData::GetComposeType(chosen_tab_);
  if (entry == nullptr || entry->rows.empty() || !type) return;
  const HallowRow& row = entry->rows.front();
  EqComposeCtrl::SendComposeEquipGem(*type, entry->key, row.item_index, HallowData::Profession(),
                                     row.award_id, 0);
}

// The bamboo-hat page.

void HallowView::FlushBambooHatView() {
  if (!hat_built_ || Store() == nullptr || GetRootNode() == nullptr) return;
  const int worn = HallowData::WornHat();
  XButton& upgrade = ui.Button("btn_upgrade");
  XButton& activate = ui.Button("btn_activate");
  XText& name = ui.Text("lbl_hallow_name");
  // Without a hat the page offers only the activate button; the name, the upgrade button and the
  // material cells are hidden.
  const bool has_hat = worn != 0;
  name.setVisible(has_hat);
  upgrade.setVisible(has_hat);
  activate.setVisible(!has_hat);
  for (auto& cell : hat_cells_) {
    if (cell) cell->GetView()->setVisible(has_hat);
  }
  if (!has_hat) {
    // Forgetting the item keeps OpenShunXingTips from opening the details of a hat no longer worn.
    current_item_id_.reset();
    return;
  }
  current_item_id_ = worn;
  const auto level = Store()->GetBamBooConfig(worn);
  // Successive levels have successive item ids, so the worn id plus one finds the next step.
  // Finding nothing is taken as the top level below.
  const auto next = Store()->GetBamBooConfig(worn + 1);
  ItemPort& items = ItemPort::Get();
  const ItemConfigRecord* config = items.GetItemConfig(worn);
  const ItemConfigRecord* next_config = items.GetItemConfig(worn + 1);
  if (config == nullptr) return;  // Its arrival refreshes the page.

  const auto show_level_effect = [&] {
    // A hat that is not in the table, or whose level names no effect, hides the looping sprite
    // instead of leaving the previous level's one running.
    if (!level || level->second->effect == 0) {
      if (hat_level_effect_) hat_level_effect_->setVisible(false);
      return;
    }
    if (!hat_level_effect_) {
      const UiConfig where = ui.Ph("ph_hat_effect");
      hat_level_effect_ = AnimateSprite::create();
      hat_level_effect_->setPosition({where->x, where->y});
      ui.Layout("layout_hat_display").addChild(hat_level_effect_, EFFECT_ZORDER);
    }
    const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(level->second->effect);
    hat_level_effect_->setAnimate(anim.path, anim.name, 0, FrameTime::Effect);
    hat_level_effect_->setVisible(true);
  };
  // Shared by the top-level branch and the ordinary one; it needs config, which has been checked
  // above.
  const auto show_power_and_current = [&] {
    if (hat_power_) hat_power_->SetNumber(static_cast<int64_t>(Score(*config)));
    RichTextUtil::ParseRichText(ui.Rich("rich_cur_attr"),
                                RoleData::FormatAttrContent(Bonuses(*config), OLIVE), ATTR_FONT_SIZE);
  };

  if (!next) {  // The top level.
    // The top level shows the full row of stars, not the remainder that StarsOfLevel would give.
    stars_.Show(STAR_COUNT);
    RichTextUtil::ParseRichText(ui.Rich("rich_next_stage_attr"), Language::Text("Compose", "Top_level"),
                                ATTR_FONT_SIZE);
    name.setString(config->name);
    upgrade.setEnabled(false);
    show_power_and_current();
    show_level_effect();
    return;
  }
  // The rest compares two levels, so it waits until the next hat's configuration is there too.
  if (next_config == nullptr) return;
  show_power_and_current();
  std::vector<AttrBonus> next_attrs = Bonuses(*next_config);
  // When the next hat lists no attributes, the current ones fill its place so that the text is not
  // blank.
  if (next_attrs.empty()) next_attrs = Bonuses(*config);
  RichTextUtil::ParseRichText(ui.Rich("rich_next_stage_attr"),
                              RoleData::FormatAttrContent(next_attrs, {.type_str_color = COLOR3B::OLIVE,
                                                                       .value_str_color = COLOR3B::GREEN}),
                              ATTR_FONT_SIZE);
  if (!level) return;
  name.setString(config->name);
  name.setColor(QualityColor(*config));
  show_level_effect();
  const HatLevel& step = *next->second;
  if (hat_cells_[0]) ShowMaterial(*hat_cells_[0], step.consume_id, step.consume_count);
  // The same comparison that ShowMaterial uses for its colour, so a red count always goes with a
  // disabled button.
  upgrade.setEnabled(HallowData::BagCount(step.consume_id) >= step.consume_count);
  stars_.Show(StarsOfLevel(level->first));
}

void HallowView::PlayHatEffect(int effect_id) {
  if (!hat_built_) return;
  // The one-time effect shares the looping effect's placeholder and is drawn one layer above it.
  const UiConfig where = ui.Ph("ph_hat_effect");
  RenderUnit::ReplayEffect(hat_once_effect_, ui.Layout("layout_hat_display"), effect_id, {where->x, where->y},
                           EFFECT_ZORDER + 1);
  last_hat_effect_ = effect_id;
}

void HallowView::OpenShunXingTips() const {
  if (!current_item_id_) return;
  ItemPort::Get().OpenItem(CellItem{.item_id = *current_item_id_, .num = 1, .is_bind = false},
                           ItemTipFrom::FROME_BROWSE_ROLE, {});
}

void HallowView::OnUpgradeClicked() {
  ComposeCtrl::SendForgingEquipReq(BAMBOO_HAT_CODE);
}

// Events.

void HallowView::RemindHallowChange(std::string_view remind_name, int count) {
  // Names of other windows' red dots give 0 and are ignored, which also keeps the BADGE_KEYS index
  // below in range.
  const int tab = HallowCtrl::TabOfRemind(remind_name);
  if (tab == 0) return;
  // Stored before the flush, because OnFlush reads the count back through TabRemind.
  remind_hallow_[tab] = count;
  if (ShownTab() > 0) Flush(ShownTab(), BADGE_KEYS[static_cast<size_t>(tab - 1)]);
}

void HallowView::ItemDataChangeCallback(const BagChange& change) {
  const int tab = ShownTab();
  if (tab > 0) Flush(tab);
  if (!synthesis_built_ || tab < 1 || tab > SYNTHESIS_TABS) return;
  // When the changed item is itself an entry of the shown list, the tab's red dot is evaluated at
  // once instead of at the next pass. One request is enough, so the search stops at the first
  // match.
  for (const HallowEntry& entry : Entries(tab)) {
    if (entry.item_id != change.item_id) continue;
    if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(HallowCtrl::RemindOfTab(tab));
    break;
  }
}

void HallowView::EquipmentDataChangeCallback(std::optional<int> position) {
  std::string_view key;
  // A change that names no position cannot be compared with the record, so it brings a plain
  // refresh without an effect.
  if (position) {
    const AnyValue worn = EquipPort::Get().GetGridData(*position);
    const auto* record = worn.As<ItemRecord>();
    const int now = record != nullptr ? record->item_id : 0;
    const int before = worn_before_[*position];
    worn_before_[*position] = now;
    // Going from 0 to an item counts as putting on, and from one item to another as an upgrade.
    // Taking off leaves the key empty, so no effect is asked for.
    if (now != 0) key = before == 0 ? PUT_ON_KEY : UPGRADE_KEY;
    if (*position == HallowData::BAMBOO_HAT_POSITION && RemindManager::Instance != nullptr)
      RemindManager::Instance->DoRemind(RemindName::BambooHat);
  }
  // The full refresh is requested before the keyed one that starts the effect.
  Flush(HAT_TAB);
  if (!key.empty()) Flush(HAT_TAB, key);
}

}  // namespace ostrel
