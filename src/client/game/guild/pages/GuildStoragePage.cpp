/*
 * Shows the bag and the guild depot as two paged grids, filters the depot and sends coin
 * donations. The guild window drives it through the hooks that Add registers: init builds the
 * grids and wires the buttons, a flush refills the depot grid from the guild data, and release
 * drops the grids and the keypad so that a later init can build them again. A donation takes two
 * steps: the keypad's confirmed number becomes donate_count_, and the donate button sends that
 * stored amount. Without a depot grid or guild data a flush changes nothing.
 */
#include "client/game/guild/pages/GuildStoragePage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildDonateRule.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 10;
constexpr std::string_view STORAGE_GRID_NAME = "GuildStorage";
constexpr std::string_view PAGE_ROOT = "layout_guild_storage";

// Widened to 64 bits so that sums of attributes, such as the two coin kinds in OnClickEdit, are
// added without a 32-bit overflow.
int64_t Attr(int slot) {
  return static_cast<int64_t>(RolePort::Get().GetAttr(slot));
}

// The last profession requirement of an item; none without one.
std::optional<int> ProfOf(const ItemConfigRecord& config) {
  std::optional<int> prof;
  for (const ItemCondition& condition : config.conds) {
    // There is no break, so a later profession condition replaces an earlier one: values 1 and
    // then 3 give 3.
    if (condition.cond == UseCondition::ucJob) prof = condition.value;
  }
  return prof;
}

}  // namespace

GuildStoragePage::GuildStoragePage(GuildView& view) : view_(view) {}

GuildStoragePage::~GuildStoragePage() = default;

// Each hook holds its own copy of the shared pointer, so the page lives as long as the window
// keeps the hooks, even if the caller drops the result. The page itself holds only a reference to
// the view, which must therefore outlive it.
std::shared_ptr<GuildStoragePage> GuildStoragePage::Add(GuildView& view) {
  auto page = std::make_shared<GuildStoragePage>(view);
  view.AddPageHooks(TabIndex::guild_storage,
                    {.init = {[page] { page->InitStorageView(); }},
                     .flush = {[page](const FlushParams&) { page->OnFlushStorageView(); }},
                     .release = [page] { page->DeleteStorageView(); }});
  return page;
}

void GuildStoragePage::InitStorageView() {
  // Without the root layout no grid is made, and the later flush and resize calls return early on
  // the empty storage_grid_.
  if (view_.ui.Find<XLayout>(PAGE_ROOT) == nullptr) return;
  CreateStorageGrid();
  // The checkbox names double as the keys that OnFlushStorageView asks the status of, so both
  // places must change together.
  if (XLayout* box = view_.ui.Find<XLayout>("layout_show_exchange"))
    view_.CreateCheckBox("show_exchange", *box);
  if (XLayout* box = view_.ui.Find<XLayout>("layout_show_self_prof"))
    view_.CreateCheckBox("show_self_prof", *box);
  view_.ui.Text("label_donate_coin").setString(Language::Text("Guild", "GuildPutInCoin"));
  view_.ui.OnClick("layout_coin_edit", [this] { OnClickEdit(); });
  view_.ui.OnClick(
      "btn_donate_coin", [this] { OnClickDonateEvent(); }, true);
  view_.ui.OnClick(
      "btn_storage_tips", [this] { OnClickTips(); }, true);
  // The label has just gone back to its language text, so the stored amount goes back to 0 with
  // it; the donate button then ignores clicks until a number is confirmed.
  donate_count_ = 0;
}

void GuildStoragePage::CreateStorageGrid() {
  XLayout& root = view_.ui.Layout(PAGE_ROOT);
  // Builds one grid inside its optional and does nothing when that grid already exists, so a
  // repeated call adds no second set of cells to the root.
  const auto make = [&](std::optional<GridOf<GridCell>>& grid, std::string_view name, std::string_view place,
                        int cells, ItemTipFrom origin, void (GuildStoragePage::*on_page)(int)) {
    if (grid) return;
    const UiConfig rect = view_.ui.Ph(place);
    grid.emplace();
    grid->SetGridName(name);
    const auto pages = grid->CreateCells({.cell_count = cells,
                                          .col = PAGE_COLS,
                                          .row = PAGE_ROWS,
                                          .w = rect->w,
                                          .h = rect->h,
                                          .is_show_tips = false});
    // A grid that failed is emptied again, because the other methods take a filled optional as a
    // grid that is ready for use.
    if (!pages) {
      ErrorLog("[GuildStoragePage] no grid of", cells, "cells for", name);
      return grid.reset();
    }
    pages->setAnchorPoint(0, 0);
    pages->setPosition(rect->x, rect->y);
    root.addChild(pages, GRID_ZORDER);
    // These callbacks outlive this function, so they copy origin and on_page instead of referring
    // to the parameters. The origin tells the item window which of the two grids was tapped.
    grid->SetSelectCallBack([this, origin](GridCell& cell) { SelectCellCallBack(origin, cell); });
    grid->SetPageChangeCallBack([this, on_page](BaseGrid&, int page, int) { (this->*on_page)(page); });
  };
  make(bag_grid_, GRID_TYPE_BAG, "ph_guild_bag_grid", BAG_CELLS, ItemTipFrom::FROM_BAG_ON_GUILD_STORAGE,
       &GuildStoragePage::OnBagPageChange);
  view_.bag_grid = GetBagGrid();
  view_.SetGuildStorageData();
  // The depot's size follows the guild level, with level 0 standing in until guild data exists.
  // UpdataGuildStorageGrid corrects the page count on a later flush.
  const int capacity = GuildData::GetGuildMaxDepotBagCount(
      GuildData::Instance != nullptr ? GuildData::Instance->GetGuildInfo().cur_guild_level : 0);
  make(storage_grid_, STORAGE_GRID_NAME, "ph_guild_storage_grid", capacity,
       ItemTipFrom::FROM_STORAGE_ON_GUILD_STORAGE, &GuildStoragePage::OnStoragePageChange);
  // Fills both page labels for the first page without waiting for a page change.
  OnBagPageChange(1);
  OnStoragePageChange(1);
}

// Both filters can apply at once. With a contribution of 500, an item costing 500 stays and one
// costing 600 goes; for profession 2, an item that requires 3 goes.
std::vector<ItemRecord> GuildStoragePage::FilterStorage(const std::vector<ItemRecord>& items,
                                                        int64_t contribution, int prof, bool only_affordable,
                                                        bool only_own_prof) {
  std::vector<ItemRecord> kept;
  kept.reserve(items.size());
  for (const ItemRecord& item : items) {
    const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item.item_id);
    if (config != nullptr) {
      if (only_affordable && GuildData::GetDonateEquipCost(config) > contribution) continue;
      if (only_own_prof) {
        const std::optional<int> need = ProfOf(*config);
        // An item with no profession requirement suits anyone and passes.
        if (need && *need != prof) continue;
      }
    }
    kept.push_back(item);
  }
  return kept;
}

void GuildStoragePage::OnFlushStorageView() {
  if (!storage_grid_ || GuildData::Instance == nullptr) return;
  // Read once, so that the filter and the label below work with the same contribution.
  const int64_t contribution = Attr(OBJ_ATTR::ACTOR_GUILD_CON);
  const std::vector<ItemRecord> kept = FilterStorage(
      GuildData::Instance->GetStorageList(), contribution, static_cast<int>(Attr(OBJ_ATTR::ACTOR_PROF)),
      view_.GetCheckBoxStatus("show_exchange"), view_.GetCheckBoxStatus("show_self_prof"));
  BaseGrid::Records records;
  // The keys run from 0 without gaps over the kept items, so the filtered list closes up at the
  // front of the grid and a key is not the item's place in the depot. The records are copies,
  // because kept ends with this call.
  for (int index = 0; const ItemRecord& item : kept)
    records.emplace(index++, std::make_shared<ItemRecord>(item));
  storage_grid_->BaseGrid::SetDataList(std::move(records));
  view_.ui.Text("label_my_contribution").setString(std::to_string(contribution));
  UpdataGuildStorageGrid();
}

// Compares whole pages rather than cells. With 16 cells a page, a capacity of 100 needs (100 + 15)
// / 16 = 7 pages, so a grid of 112 cells already fits.
void GuildStoragePage::UpdataGuildStorageGrid() {
  if (!storage_grid_) return;
  const int capacity = GuildData::GetGuildMaxDepotBagCount(
      GuildData::Instance != nullptr ? GuildData::Instance->GetGuildInfo().cur_guild_level : 0);
  const int per_page = PAGE_COLS * PAGE_ROWS;
  const int needed = (capacity + per_page - 1) / per_page;
  const auto pages = [&] { return (storage_grid_->GetMaxCellCount() + per_page - 1) / per_page; };
  // Leaving here keeps the player on the current page during ordinary flushes; only a changed page
  // count leads back to page 1.
  if (pages() == needed) return;
  // Growing takes one call with the new capacity, while shrinking removes pages from the end one
  // by one and also stops when no page is left.
  if (pages() < needed) {
    storage_grid_->ExtendGrid(capacity);
  } else {
    while (pages() > needed && storage_grid_->GetPageCount() > 0) storage_grid_->RemoveLastPage();
  }
  storage_grid_->ChangeToPage(1);
}

void GuildStoragePage::SelectCellCallBack(ItemTipFrom origin, GridCell& cell) {
  // An empty cell yields no item, so tapping it opens nothing.
  if (const std::optional<CellItem> item = cell.GetItem()) ItemPort::Get().OpenItem(*item, origin, {});
}

void GuildStoragePage::OnBagPageChange(int page) {
  view_.ui.Text("label_bag_page").setString(std::to_string(page) + "/10");
}

void GuildStoragePage::OnStoragePageChange(int page) {
  view_.ui.Text("label_storage_page").setString(std::to_string(page) + "/10");
}

void GuildStoragePage::OnClickTips() {
  if (DescTip::Instance != nullptr)
    DescTip::Instance->SetContent(Language::Text("Guild", "StorageTips"), "系统说明");
}

// With 35000 of allowance left and 128000 coins held, the smaller value 35000 gives 3 units; the
// remaining 5000 cannot be entered. A negative allowance gives 0.
int64_t GuildStoragePage::CoinKeypadBound(int64_t remaining_allowance, int64_t coins_held) {
  return std::max<int64_t>(0, std::min(remaining_allowance, coins_held)) / COIN_UNIT;
}

void GuildStoragePage::OnClickEdit() {
  // The keypad is made on first use and reused until the page is released. Its callback holds a
  // bare this, which works because the page owns the keypad.
  if (!keypad_) {
    keypad_ = NewView<NumKeypad>();
    keypad_->SetOkCallBack([this](int64_t number) { OnOKCallBack(number); });
  }
  const int64_t today =
      GuildData::Instance != nullptr ? GuildData::Instance->GetGuildInfo().today_donate_val : 0;
  keypad_->Open();
  // The bound is computed at each opening, since both the allowance used today and the coins held
  // change between openings.
  keypad_->SetMaxValue(CoinKeypadBound(GuildDonateRule::Read().Remaining(today),
                                       Attr(OBJ_ATTR::ACTOR_BIND_COIN) + Attr(OBJ_ATTR::ACTOR_COIN)));
  keypad_->SetNum(0);
}

// The label shows units while the stored amount is in coins: 3 on the keypad shows "3" and stores
// 30000.
void GuildStoragePage::OnOKCallBack(int64_t number) {
  donate_count_ = std::max<int64_t>(0, number) * COIN_UNIT;
  view_.ui.Text("label_donate_coin").setString(std::to_string(std::max<int64_t>(0, number)));
}

void GuildStoragePage::OnClickDonateEvent() {
  // The upper bound protects the cast below: 429496 units are 4294960000 coins and still fit 32
  // bits, while 429497 units would wrap round to a small amount.
  if (donate_count_ <= 0 || donate_count_ > UINT32_MAX) return;
  GuildCtrl::DonateGuildBankroll(GUILD_DONATE_OPT::BIND_COIN, static_cast<uint32_t>(donate_count_));
}

void GuildStoragePage::DeleteStorageView() {
  // Must come before the reset, because GetBagGrid returns null afterwards and the comparison
  // would miss, leaving the view with a dangling pointer. A pointer to some other grid is left
  // alone.
  if (view_.bag_grid == GetBagGrid()) view_.bag_grid = nullptr;
  bag_grid_.reset();
  storage_grid_.reset();
  keypad_.reset();
  donate_count_ = 0;
}

}  // namespace ostrel
