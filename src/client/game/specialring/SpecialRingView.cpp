/*
 * Draws the ring window for the shown tab and sends the upgrade request. OnFlush stores the shown
 * tab and calls FlushTab, which reads the worn ring, passes the next step to ShowNextRing and
 * FillCost and ends with the ring list. A click changes nothing here: it only sends a request, and
 * the equipment listener later redraws the window and plays an effect. If the next ring's
 * configuration is not known yet, its id waits in waiting_config_ and its arrival starts another
 * flush.
 */
#include "client/game/specialring/SpecialRingView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/specialring/SpecialRingCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int EFFECT_ZORDER = 999;
constexpr double LIST_INTERVAL = 5;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

SpecialRingData* Store() { return SpecialRingData::Instance; }

// The worn ring of the slot that a ring type lives in: type 1 the left slot, types 2 and 3 the right one.
int WornRingId(int ring_type) {
  const int slot = ring_type == 1 ? EquipIndex::SpecialRing : EquipIndex::SpecialRingR;
  const AnyValue worn = EquipPort::Get().GetGridData(slot);
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? record->item_id : 0;
}

// The static attributes of an item, merged by type, without the other professions' types, as display rows.
std::vector<AttrRow> RingAttrs(const ItemConfigRecord& record) {
  const ItemConfig config = ItemConfig::FromRecord(record);
  CommonDataManager::AttrList list;
  for (const auto& [position, attr] : config.staitcAttrs) list.push_back(attr);
  list = CommonDataManager::ExceptLocalJobAttr(CommonDataManager::AddAttr({}, list));
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& attr : list) bonuses.push_back({.type = attr.type, .value = attr.value});
  return RoleData::FormatRoleAttrStr(bonuses, true);
}

}  // namespace

SpecialRingView::SpecialRingView() : XuiBaseView(ViewName::SpecialRing) {
  using namespace TabIndex;
  texture_path_list = {"res/xui/specialring.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"special_ring_ui_cfg",
                 "layout_special_ring",
                 {special_ring_fuhuo, special_ring_mabi, special_ring_huti}}};
  def_index = special_ring_fuhuo;
  titlePath = ResPath::GetSpecialRing("ringTitle");
  is_modal = true;
  is_any_click_close = true;
  tabbar = &tabbar_two_;
  tabbar_two_.SetSelectCallback([this](int index) { ChangeToIndex(index); });
}

SpecialRingView::~SpecialRingView() = default;

int SpecialRingView::Profession() const {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

// Nothing for a tab that ChangeIndexToType does not know. FlushTab then passes type 0, which has
// no chain, so the list stays empty.
std::optional<int> SpecialRingView::ShownType() const {
  return SpecialRingData::ChangeIndexToType(shown_tab_, Profession());
}

// Hooks.

void SpecialRingView::LoadCallBack(int index, int loaded_times) {
  // A second pass would create the lists and bind the clicks again.
  if (loaded_times != 1) return;
  const int profession = Profession();
  // The captions depend on the profession because the second tab's ring type does: type 2 for
  // profession 1, type 3 for professions 2 and 3.
  if (profession == 1) {
    tabbar_two_.Init(Language::List("SpecialRing", "TabGroup1"));
  } else if (profession == 2 || profession == 3) {
    tabbar_two_.Init(Language::List("SpecialRing", "TabGroup2"));
  }
  if (GetRootNode() != nullptr) tabbar_two_.ChangeToIndex(index, GetRootNode());
  CreateLists();
  ui.OnClick("btn_upgrade", [this] { OnUpgrade(); });
  ui.OnClick("btn_shuoming", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("SpecialRing", "RingDetail"),
                                    Language::Text("SpecialRing", "RingTipsTitle"));
    }
  });
  // ReleaseCallBack resets this listener, so a window that is loaded again subscribes anew, and
  // the check prevents a second subscription.
  if (!config_listener_.IsActive()) {
    config_listener_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto& arrived) {
      for (const ItemConfigRecord& config : arrived) {
        // An empty waiting_config_ equals no id, so arrivals are ignored while nothing is awaited.
        if (waiting_config_ == config.item_id) return Flush();
      }
    });
  }
}

void SpecialRingView::CreateLists() {
  XLayout& panel = ui.Layout("layout_special_ring");
  const UiConfig cell_place = ui.Ph("ph_now_item");
  // The cell and the lists are optionals that have to exist before their views are made;
  // ReleaseCallBack empties them again.
  now_item_.emplace();
  now_item_->SetIsShowTips(false);
  now_item_->SetPosition(cell_place->x, cell_place->y);
  panel.addChild(now_item_->GetView());

  ring_list_.emplace();
  panel.addChild(ring_list_->CreateView(ui.Ph("ph_ring_list"), {.ui_config = ui.Ph("ph_ring_item")}));
  ring_list_->SetItemsInterval(LIST_INTERVAL);
  ring_list_->SetJumpDirection(ListView::Top);
  for (auto* list : {&attr_list_, &next_attr_list_}) list->emplace();
  // Both attribute lists use the row layout "ph_attr_item", so a change to it shows on both sides.
  panel.addChild(attr_list_->CreateView(ui.Ph("ph_attr_list"), {.ui_config = ui.Ph("ph_attr_item")}));
  panel.addChild(next_attr_list_->CreateView(ui.Ph("ph_next_attr_list"), {.ui_config = ui.Ph("ph_attr_item")}));
}

void SpecialRingView::OpenCallBack() {
  PlayOpenCloseSound();
  // Held only while the window is open; CloseCallBack resets it, so equipment changes behind a
  // closed window neither redraw nor play an effect.
  equip_listener_ = EquipPort::Get().NotifyDataChangeCallBack([this](std::optional<int>) { OnEquipChanged(); });
}

void SpecialRingView::ShowIndexCallBack(int index) {
  if (GetRootNode() != nullptr) tabbar_two_.ChangeToIndex(index, GetRootNode());
  Flush(index);
}

void SpecialRingView::OnFlush(const FlushParams&, int) {
  // Taken from GetShowIndex and not from the parameter, and set before FlushTab, because ShownType
  // works from shown_tab_.
  shown_tab_ = GetShowIndex();
  FlushTab();
}

void SpecialRingView::CloseCallBack() {
  PlayOpenCloseSound();
  equip_listener_.Reset();
}

void SpecialRingView::ReleaseCallBack() {
  tabbar_two_.Release();
  ring_list_.reset();
  attr_list_.reset();
  next_attr_list_.reset();
  now_item_.reset();
  activate_btn_.reset();
  play_eff_.reset();
  config_listener_.Reset();
  waiting_config_.reset();
}

// The refresh of a tab.

void SpecialRingView::FlushTab() {
  SpecialRingData* store = Store();
  // The cell is built and released together with the lists, so this one check stops a flush that
  // comes before loading or after release.
  if (store == nullptr || !now_item_) return;
  // Both tabs get their number whichever one is shown.
  tabbar_two_.SetRemindNumByIndex(TabIndex::special_ring_fuhuo, store->GetRemindNum("SpecialRing1"));
  tabbar_two_.SetRemindNumByIndex(TabIndex::special_ring_mabi, store->GetRemindNum("SpecialRing2"));
  const std::optional<int> type = ShownType();
  const int ring_id = type ? WornRingId(*type) : 0;
  if (ring_id != 0) {
    now_item_->SetData(CellItem{.item_id = ring_id, .num = 1, .is_bind = true});
  } else {
    now_item_->ClearData();
  }

  XButton& upgrade = ui.Button("btn_upgrade");
  // The button returns to its usable state first, because an earlier flush may have hidden it for
  // an empty slot or disabled it at the last step.
  upgrade.setTitleText(Language::Text("SpecialRing", "upgrade"));
  upgrade.setEnabled(true);
  upgrade.setVisible(true);
  // For a ring that the chain does not hold this is the chain's top row, whose nextRingId of -1
  // makes the slot look fully upgraded.
  const SpecialRingRow* worn = type && ring_id != 0 ? store->WornRow(*type, ring_id) : nullptr;
  int next_id = -1;
  if (ring_id != 0) {
    std::vector<AttrRow> rows;
    // Without a configuration the rows stay empty, which clears the attributes of the ring shown
    // before.
    if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(ring_id)) rows = RingAttrs(*config);
    attr_list_->SetDataList(rows);
    ShowActivateButton(false);
    next_id = worn != nullptr ? worn->nextRingId : -1;
  } else {
    // Cleared for now; ShowNextRing fills it with zeros if the first ring's configuration is
    // known.
    attr_list_->SetDataList(std::vector<AttrRow>{});
    next_id = type ? SpecialRingConfig::FirstRingId(*type).value_or(-1) : -1;
    ShowActivateButton(true);
    upgrade.setVisible(false);
  }
  // Has to follow the branches above, because it can override them: it hides the upgrade button at
  // the last step and writes the zeros for an empty slot.
  ShowNextRing(type.value_or(0), next_id, ring_id == 0);

  // The list counts from the row the slot shows: a ring that its chain does not hold shows as the top.
  store->setCurRingIndex(type.value_or(0), worn != nullptr ? worn->ringId : 0);
  // An empty slot gives a shown index of 0, so the list holds the first step of every stage with
  // no star lit. Each entry carries the shown index, which RingCellRender needs for its stars.
  std::vector<RingListEntry> entries;
  for (const SpecialRingRow& row : store->RingListRows(type.value_or(0), store->curRingIndex())) {
    entries.push_back({.row = row, .currIndex = store->curRingIndex()});
  }
  ring_list_->SetDataList(entries);
}

// Ends in one of three ways: no next step, a configuration still awaited, or attributes and price
// filled in. The old waiting id is dropped first, so that a ring awaited for another tab no longer
// starts a flush.
void SpecialRingView::ShowNextRing(int ring_type, int next_id, bool slot_empty) {
  waiting_config_.reset();
  if (next_id == -1) {
    next_attr_list_->SetDataList(std::vector<AttrRow>{});
    FillCost(nullptr);
    XButton& upgrade = ui.Button("btn_upgrade");
    upgrade.setEnabled(false);
    upgrade.setVisible(false);
    return;
  }
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(next_id);
  if (config == nullptr) {
    waiting_config_ = next_id;
    // The price stays blank until the listener flushes again.
    FillCost(nullptr);
    return;
  }
  const std::vector<AttrRow> rows = RingAttrs(*config);
  next_attr_list_->SetDataList(rows);
  // The store needs no check here, since FlushTab has made it before calling. Row may be null, and
  // FillCost then blanks the price.
  FillCost(Store()->getRingConfig().Row(ring_type, next_id));
  if (slot_empty) {
    // A copy of the next ring's rows, so both sides list the same attributes in the same order: a
    // next value of 120 stands beside 0.
    std::vector<AttrRow> zeros = rows;
    for (AttrRow& row : zeros) row.value_str = "0";
    attr_list_->SetDataList(zeros);
  }
}

void SpecialRingView::FillCost(const SpecialRingRow* row) {
  const RingHoldings holdings = SpecialRingCtrl::CurrentHoldings();
  // The stock is shown even without a row to price; only the four labels below are blanked then.
  ui.Text("lbl_has_stock").setString(std::to_string(holdings.material));
  const auto show = [this](std::string_view name, std::string text, bool enough) {
    XText& label = ui.Text(name);
    label.setString(std::move(text));
    // COLOR_FF3934 marks a shortage: with 500 coins needed, 499 held takes it and 500 does not.
    label.setColor(enough ? COLOR3B::COLOR_FFF7D8 : COLOR3B::COLOR_FF3934);
  };
  if (row == nullptr) {
    for (const char* name : {"lbl_currLevel", "lbl_roleLevel", "lbl_needGold", "lbl_needCost"}) {
      ui.Text(name).setString("");
    }
    return;
  }
  show("lbl_currLevel", std::to_string(holdings.level), holdings.level >= row->needLevel);
  // This label holds the level that the step needs and keeps the normal colour; the role's own
  // level, in "lbl_currLevel", carries the shortage mark.
  show("lbl_roleLevel", std::to_string(row->needLevel), true);
  show("lbl_needGold", std::to_string(row->needCoin), holdings.bind_coin >= row->needCoin);
  show("lbl_needCost", std::to_string(row->consumeCount), holdings.material >= row->consumeCount);
}

void SpecialRingView::ShowActivateButton(bool visible) {
  if (!visible) {
    if (activate_btn_) activate_btn_->setVisible(false);
    return;
  }
  // Made at the first empty slot and afterwards only shown or hidden, until ReleaseCallBack drops
  // it.
  if (!activate_btn_) {
    const UiConfig place = ui.Ph("ph_now_item");
    activate_btn_ = XUI::CreateButton(place->x, place->y, 0, 0, false, ResPath::GetCommon("btn_activate"));
    if (!activate_btn_) return;
    // One layer below the effects, so that they play over the button.
    ui.Layout("layout_special_ring").addChild(activate_btn_, EFFECT_ZORDER - 1);
    // The handler captures this, so it first checks that the lifetime of ui has not ended; a later
    // click then does nothing.
    const std::weak_ptr<const void> alive = ui.GetLifetime().Watch();
    activate_btn_->addClickEventListener([this, alive] {
      if (!alive.expired()) OnUpgrade();
    });
  }
  activate_btn_->setVisible(true);
}

// Actions.

void SpecialRingView::OnUpgrade() {
  if (shown_tab_ == TabIndex::special_ring_fuhuo) SpecialRingCtrl::sendUpgradeMsg(1);
  if (shown_tab_ == TabIndex::special_ring_mabi) SpecialRingCtrl::sendUpgradeMsg(2);
}

void SpecialRingView::OnEquipChanged() {
  if (!IsOpen()) return;
  Flush(shown_tab_);
  const std::optional<int> type = ShownType();
  const std::optional<int> first = type ? SpecialRingConfig::FirstRingId(*type) : std::nullopt;
  // Wearing the chain's first ring counts as a fresh activation: type 2 with ring 1077 plays
  // ACTIVATE_EFFECT, while 1078 would play UPGRADE_EFFECT.
  const bool activated = type && first && WornRingId(*type) == *first;
  PlayEffect(activated ? ACTIVATE_EFFECT : UPGRADE_EFFECT);
}

void SpecialRingView::PlayEffect(int effect_id) {
  XLayout* root = GetRootNode();
  // The effect is attached to the root node, so without one there is nothing to play it on.
  if (root == nullptr) return;
  RenderUnit::ReplayEffect(play_eff_, *root, effect_id, root->getContentSize().center(), EFFECT_ZORDER);
}

}  // namespace ostrel
