/*
 * Lets the player pick a worn or bagged piece and shows its gems beside the bag gems on offer. The
 * source tab decides which list is shown, the row decides the piece, and the copy in chosen_ feeds
 * the slot cells, the gem list, the tips and the requests. Inlaying and taking out only send a
 * request; the display follows when the bag or the worn pieces report a change, which comes back
 * through the view's Flush as STONE_EQ_CHANGE. Build must have finished before a refresh has any
 * effect.
 */
#include "client/game/equipment/view/StonePage.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/popups/DescTip.h"
#include "client/ports/EquipPort.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_stone";
constexpr double TAB_SPACING = 15;
constexpr double LIST_SPACING = 10;
constexpr double EQUIP_LIST_MARGIN = 2;

// May be null; the methods that use it check first and leave the display as it is when there is no
// store.
EquipmentData* Store() {
  return EquipmentData::Instance;
}

}  // namespace

StonePage::~StonePage() = default;

// Building.

void StonePage::Build() {
  UiNodes& ui = view_.ui;
  XLayout& root = ui.Layout(PAGE_ROOT);
  // The row starts over at each build, while source_ keeps its value, so the page reopens on the
  // tab last used.
  row_ = 1;
  const std::vector<std::string> captions = Language::List("Equipment", "StoneSlotTxt");
  for (int slot = 1; slot <= SLOTS; ++slot) {
    const UiConfig where = ui.Ph("ph_bscell_" + std::to_string(slot));
    auto& cell = slots_[static_cast<size_t>(slot - 1)];
    cell.emplace();
    cell->SetIsShowTips(false);
    cell->SetPosition(where->x, where->y);
    // The language list may hold fewer captions than there are slots; the slots past its end stay
    // without one.
    if (static_cast<size_t>(slot) <= captions.size())
      cell->SetItemDesc(captions[static_cast<size_t>(slot - 1)]);
    cell->AddClickEventListener([this, slot](BaseRender&) { OnClickSlot(slot); });
    root.addChild(cell->GetView());
  }
  const UiConfig chosen_where = ui.Ph("ph_bsequip_select");
  chosen_cell_.emplace();
  chosen_cell_->SetCellBg(ResPath::GetCommon("cell_101"));
  chosen_cell_->SetPosition(chosen_where->x, chosen_where->y);
  root.addChild(chosen_cell_->GetView());

  gems_.emplace();
  gems_->CreateViewInBox(ui.Ph("ph_bs_list"),
                         {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_bs_bag_cell")});
  gems_->SetItemsInterval(LIST_SPACING);
  gems_->SetSelectCallBack([this](StoneBagCell*, int index) { OnClickBagGem(index); });
  root.addChild(gems_->GetView());

  equips_.emplace();
  equips_->CreateViewInBox(ui.Ph("ph_bsequip_list"), {.ui_config = ui.Ph("ph_bsequip_rander")});
  equips_->SetItemsInterval(LIST_SPACING);
  equips_->SetMargin(EQUIP_LIST_MARGIN);
  equips_->SetSelectCallBack([this](BsEquipRander*, int index) { SelectRow(index); });
  root.addChild(equips_->GetView());

  const UiConfig tabs_where = ui.Ph("ph_stone_tabbar");
  tabs_.emplace().CreateWithNameList(
      root, tabs_where->x, tabs_where->y, [this](int index) { SelectSource(index); },
      Language::List("Equipment", "StoneTab"), false, ResPath::GetCommon("toggle_104"));
  tabs_->SetSpaceInterval(TAB_SPACING);
  // built_ is still false here, so a refresh started by the tab's callback finds the page not
  // ready and does nothing. The first real fill comes at the end of Build.
  tabs_->ChangeToIndex(source_);
  ui.OnClick("btn_bs_tips", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("Equipment", "StoneDetail"),
                                    Language::Text("Equipment", "StoneTitle"));
    }
  });
  // A gem put in or taken out reaches the page as a change of the bag or of the worn pieces.
  const auto changed = [this] { view_.Flush(TabIndex::equipment_stone, STONE_EQ_CHANGE); };
  // The callbacks capture this page, so their subscriptions are kept in changes_ and live no
  // longer than the built widgets.
  changes_.push_back(
      EquipmentBag::Get().NotifyDataChangeCallBack([changed](const BagChange&) { changed(); }));
  changes_.push_back(EquipPort::Get().NotifyDataChangeCallBack([changed](std::optional<int>) { changed(); }));
  // Must be set before the call below, because Flush returns at once while it is false and the
  // first fill would be lost.
  built_ = true;
  changed();
}

void StonePage::Release() {
  // Subscriptions go first, so that no change notice arrives while the widgets are being taken
  // down.
  changes_.clear();
  for (auto& cell : slots_) cell.reset();
  chosen_cell_.reset();
  gems_.reset();
  equips_.reset();
  tabs_.reset();
  built_ = false;
}

// Refreshing.

void StonePage::Flush(const FlushParams& keys) {
  if (!built_) return;
  if (keys.Has(EquipmentWindow::ALL)) FlushCurStoneView();
  // Rebuilding the list also redraws the chosen piece, so this key alone is enough after a change
  // of equipment or gems.
  if (keys.Has(STONE_EQ_CHANGE)) FlushEquipList();
}

void StonePage::FlushEquipList() {
  if (Store() == nullptr) return;
  // Both source lists are derived data and have to be rebuilt before either is read, or the page
  // would show the state before the change.
  Store()->InitStoneEquipList();
  const EquipmentData::GemPageList& list =
      source_ == SOURCE_WORN ? Store()->GetStoneRoleEquip() : Store()->GetStoneBagEquip();
  // Taken before the new list is set. The list jumps to the top only if its length changed, so
  // putting a gem into a piece keeps the scroll position.
  const int old_count = equips_->GetCount();
  equips_->SetDataList(list);
  // Rows count from 1 and the vector from 0: row 3 reads list[2]. If the list has shrunk to two
  // entries, row 3 no longer exists and the choice is dropped, which empties the slots as well.
  if (static_cast<size_t>(row_) <= list.size()) {
    equips_->ChangeToIndex(row_);
    const auto& entry = list[static_cast<size_t>(row_ - 1)];
    // Taken afresh from the list even if the row is unchanged, since the record's gem fields may
    // be what changed.
    chosen_ = entry;
  } else {
    chosen_.reset();
  }
  FlushCurStoneView();
  if (old_count != static_cast<int>(list.size())) equips_->JumpToTop();
}

void StonePage::FlushCurStoneView() {
  if (chosen_) {
    chosen_cell_->SetData(*chosen_);
  } else {
    chosen_cell_->ClearData();
  }
  for (int slot = 1; slot <= SLOTS; ++slot) {
    BaseCell& cell = *slots_[static_cast<size_t>(slot - 1)];
    const std::optional<int> gem = chosen_ ? GemInSlot(*chosen_, slot) : std::nullopt;
    if (gem) {
      cell.SetData(CellItem{.item_id = *gem, .num = 1, .is_bind = true});
    } else {
      cell.ClearData();
    }
  }
  FlushBagGems();
}

void StonePage::FlushBagGems() {
  if (Store() == nullptr) return;
  // With a piece chosen the gems are narrowed by its item id; without one the list is asked for
  // with no piece to match.
  gems_->SetDataList(chosen_ ? Store()->GetBagStoneList(chosen_->item_id) : Store()->GetBagStoneList());
}

// Choices.

void StonePage::SelectSource(int source) {
  if (source != SOURCE_WORN && source != SOURCE_BAG) return;
  source_ = source;
  // A row number means nothing in the other source's list, so the choice goes back to the first
  // entry.
  row_ = 1;
  view_.Flush(TabIndex::equipment_stone, STONE_EQ_CHANGE);
}

void StonePage::SelectRow(int row) {
  if (!built_) return;
  // A row without a cell or without a record clears the choice, and the redraw below then empties
  // the slots.
  const auto* record = equips_->GetItemAt(row) != nullptr ? equips_->GetItemAt(row)->Data() : nullptr;
  row_ = row;
  chosen_ = record != nullptr ? std::optional(*record) : std::nullopt;
  FlushCurStoneView();
}

ItemTipParam StonePage::TipParam(int hole) const {
  return {.inlay_hole_index = hole,
          .equip_pos = source_ - 1,
          .equip_series = chosen_ ? chosen_->series : Identity{}};
}

void StonePage::OnClickSlot(int slot) {
  if (!built_ || !chosen_ || TipsCtrl::Instance == nullptr) return;
  const std::optional<int> gem = GemInSlot(*chosen_, slot);
  if (!gem || Store() == nullptr) return;
  // The piece stores only a position for each gem, not an item record, so a minimal one is built
  // from the item id for the tip to show.
  ItemRecord record;
  record.item_id = static_cast<uint16_t>(*gem);
  record.num = 1;
  record.is_bind = 1;
  TipsCtrl::Instance->OpenItem(record, ItemTipFrom::FROME_EQUIP_STONE,
                               TipParam(Store()->GetStoneSlot(*gem).row));
}

void StonePage::OnClickBagGem(int index) {
  if (!built_ || TipsCtrl::Instance == nullptr || Store() == nullptr) return;
  const StoneBagCell* cell = gems_->GetItemAt(index);
  const ItemRecord* gem = cell != nullptr ? cell->GetData<ItemRecord>() : nullptr;
  if (gem == nullptr) return;
  TipsCtrl::Instance->OpenItem(*gem, ItemTipFrom::FROME_BAG_STONE,
                               TipParam(Store()->GetStoneSlot(gem->item_id).row));
}

void StonePage::InlayGem(const ItemRecord& gem) const {
  if (!chosen_ || Store() == nullptr) return;
  // The hole follows from the gem's own row in the inlay table, not from a slot the player
  // clicked. A gem of row 3 for a bag piece is sent as hole 3 with position 1; a row below 1 sends
  // nothing.
  const int hole = Store()->GetStoneSlot(gem.item_id).row;
  if (hole < 1) return;
  EquipmentCtrl::SendEquipInlayGemReq(static_cast<uint8_t>(hole), static_cast<uint8_t>(source_ - 1),
                                      chosen_->series, gem.series);
}

void StonePage::TakeOffGem(int slot) const {
  // This check also covers the range: a slot outside 1 to 5 reads as empty, so no request leaves
  // for it.
  if (!chosen_ || !GemInSlot(*chosen_, slot)) return;
  EquipmentCtrl::SendEquipUnloadGemReq(static_cast<uint8_t>(slot), static_cast<uint8_t>(source_ - 1),
                                       chosen_->series);
}

BaseCell* StonePage::GetSlotCell(int slot) {
  // Null for a slot out of range, and also before Build or after Release, when the cells do not
  // exist.
  if (slot < 1 || slot > SLOTS) return nullptr;
  auto& cell = slots_[static_cast<size_t>(slot - 1)];
  return cell ? &*cell : nullptr;
}

}  // namespace ostrel
