/*
 * Shows one ring panel per hand, with every lookup going through the hand's own panel, chain and
 * equipment slot. The work is split by what a hand wears: ThreeViewOnFlush writes cells and names
 * and, for an empty hand, also the cost of the chain's first ring, whereas ThreeViewChangeData
 * writes the cost of the next step for worn rings. A complete page therefore needs both calls
 * after ThreeViewInit. Both end in ShowCost, which settles the price's colour and the button
 * together.
 */
#include "client/game/compose/RingPage.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/compose/ComposeView.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Indexed by hand, 0 and then 1, like cells_.
constexpr std::array<std::string_view, RingPage::HANDS> PANELS{"layout_ring_1", "layout_ring_2"};
constexpr int RING_TIPS = 6;  // The help texts after the office badge's.

ComposeData& Data() {
  return ComposeCtrl::Instance->Data();
}

// Gives 0 for an empty slot, or for grid data that is no ItemRecord; the callers take 0 as "no
// ring worn".
int WornRing(int hand) {
  const AnyValue worn = EquipPort::Get().GetGridData(hand == 0 ? EquipIndex::SpecialRing : EquipIndex::SpecialRingR);
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? record->item_id : 0;
}

// The row of an item in a chain, or null.
const StoveRow* RowOf(const StoveChain& chain, int item_id) {
  for (const StoveRow& row : chain) {
    if (row.award_id == item_id) return &row;
  }
  return nullptr;
}

// An item without a config yields an empty name, so labels go blank instead of failing.
std::string NameOf(int item_id) {
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  return config != nullptr ? config->name : std::string();
}

}  // namespace

void RingPage::ThreeViewInit() {
  UiNodes& ui = view_.ui;
  for (int hand = 0; hand < HANDS; ++hand) {
    XLayout& panel = ui.Layout(PANELS[hand]);
    const UiConfig where = ui.Ph(hand == 0 ? "ph_ring_cell_1" : "ph_ring_cell_2");
    auto& cell = cells_[static_cast<size_t>(hand)];
    cell.emplace();
    cell->SetPosition(where->x, where->y);
    cell->SetCellBg(ResPath::GetCommon("cell_101"));
    panel.addChild(cell->GetView());
    // Both panels contain a button of this name, so it has to be looked up inside its own panel.
    // The hand is captured by value because the loop variable is gone by the time of the click.
    XUI::AddClickEventListener(ui[PANELS[hand]].Button("btn_ring_up_2"), [this, hand] { OnClickRingUp(hand); });
  }
  ui.OnClick("btn_ring_tips", [] {
    if (DescTip::Instance == nullptr) return;
    DescTip::Instance->SetContent(Language::Text("Compose", "Content", RING_TIPS),
                                  Language::Text("Compose", "Title", RING_TIPS));
  });
}

void RingPage::OnClickRingUp(int hand) {
  // Remembered before sending, so GetLastHand reports the hand of the latest click whatever
  // becomes of the request.
  last_hand_ = hand;
  // The page names a ring by its hand; its code is that of the ring the hand shows, never 0.
  ComposeCtrl::SendForgingEquipReq(Data().RingShenqiType(hand));
}

void RingPage::ThreeViewOnFlush() {
  // IsBuilt tests the first cell alone, which is enough because ThreeViewInit and ThreeViewDelete
  // treat both cells together.
  if (!IsBuilt()) return;
  const int64_t stuff = ComposeData::GetHasStuff(TabIndex::compose_ring);
  // The last decimal digit of the profession decides: 1, 11 and 21 count as the first one, 12 does
  // not.
  const bool first_prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10 == 1;
  view_.ui[PANELS[0]].Text("label_onering_name").setString(first_prof ? "定身戒指" : "护体戒指");
  for (int hand = 0; hand < HANDS; ++hand) FlushHand(hand, stuff);
}

void RingPage::FlushHand(int hand, int64_t stuff) {
  const NodeMap& panel = view_.ui[PANELS[hand]];
  panel.Button("btn_ring_up_2").setTitleText(Language::Text("Compose", "RingUp"));
  const StoveChain& chain = Data().RingChainOf(hand);
  auto& cell = cells_[static_cast<size_t>(hand)];
  const int worn = WornRing(hand);
  if (worn != 0) {
    cell->SetData(CellItem{.item_id = worn, .num = 1});
    // Steps of a chain are found by consecutive item ids: with ring 1203 worn, the next step is
    // the row that awards 1204. No such row means that the ring is the last of its chain.
    const StoveRow* next = RowOf(chain, worn + 1);
    // As long as the config of either ring is absent, the labels keep their texts; the cell has
    // already been set by then.
    if (ItemPort::Get().GetItemConfig(worn) == nullptr) return;
    if (next != nullptr && ItemPort::Get().GetItemConfig(next->award_id) == nullptr) return;
    panel.Text("label_cur_ring").setString(NameOf(worn));
    XText& next_label = panel.Text("label_next_ring");
    if (next == nullptr) {
      next_label.setString(Language::Text("Compose", "Top_level"));
      next_label.setColor(COLOR3B::COLOR_FF3934);
    } else {
      next_label.setString(NameOf(next->award_id));
      // Puts back the colour that the top-level branch may have left red on an earlier flush.
      next_label.setColor(COLOR3B::WHITE);
    }
    // The cost of a worn ring's next step is left to ThreeViewChangeData.
    return;
  }
  // An empty chain has no first row to offer, and front() on it would be undefined.
  if (chain.empty()) {
    cell->ClearData();
    return;
  }
  // With nothing worn, the first ring of the chain is displayed as the one to obtain, and the
  // price is taken from that same row.
  const StoveRow& first = chain.front();
  cell->SetData(CellItem{.item_id = first.award_id, .num = first.award_count, .is_bind = first.award_bind != 0});
  panel.Text("label_cur_ring").setString(NameOf(first.award_id));
  panel.Text("label_next_ring").setString(chain.size() > 1 ? NameOf(chain[1].award_id) : std::string());
  // A first row without a cost counts as costing 0.
  ShowCost(hand, first.cost.value_or(0), stuff);
}

void RingPage::ThreeViewChangeData() {
  if (!IsBuilt()) return;
  const int64_t stuff = ComposeData::GetHasStuff(TabIndex::compose_ring);
  view_.ui.Text("label_have_ring_cost_num").setString(std::to_string(stuff));
  for (int hand = 0; hand < HANDS; ++hand) {
    const int worn = WornRing(hand);
    // An empty hand is skipped, because FlushHand has written its cost.
    if (worn == 0) continue;
    const NodeMap& panel = view_.ui[PANELS[hand]];
    const StoveRow* next = RowOf(Data().RingChainOf(hand), worn + 1);
    // No next row and a row without a cost are treated alike: there is no step to pay for, so the
    // price disappears and the button is disabled.
    if (next == nullptr || !next->cost) {
      panel.Text("label_up_ring_cost").setVisible(false);
      panel.Button("btn_ring_up_2").setEnabled(false);
      continue;
    }
    ShowCost(hand, *next->cost, stuff);
  }
}

// One comparison drives both colour and button: a cost of 30 with 30 in hand is green and enabled,
// with 29 it is red and disabled. The label is made visible first because ThreeViewChangeData
// hides it at the end of a chain.
void RingPage::ShowCost(int hand, int64_t cost, int64_t stuff) {
  const NodeMap& panel = view_.ui[PANELS[hand]];
  XText& label = panel.Text("label_up_ring_cost");
  label.setVisible(true);
  label.setString(std::to_string(cost) + Language::Text("Compose", "Suffix_1"));
  label.setColor(cost <= stuff ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
  panel.Button("btn_ring_up_2").setEnabled(cost <= stuff);
}

// Dropping the cells makes IsBuilt false, which turns later refreshes into no-ops until the page
// is built again.
void RingPage::ThreeViewDelete() {
  for (auto& cell : cells_) cell.reset();
  last_hand_.reset();
}

}  // namespace ostrel
