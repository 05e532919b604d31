/*
 * Fills a paged grid with the player's bag or worn equipment and opens the item window for a
 * clicked cell. The first load builds the grid, ties it to the page buttons, subscribes to bag
 * changes and makes the tabs. Opening the window, choosing an index and a bag change all end in
 * ShowItems, which rebuilds the records and remembers the index in selcetec_index_. A later
 * refresh and the item window's parameter both read that index.
 */
#include "client/game/chat/view/ChatItemView.h"

#include <vector>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/common/ResPathFolders.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/EquipPort.h"
#include "client/ports/ItemPort.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XPageView.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 10;
constexpr double TAB_GAP = 2;

}  // namespace

ChatItemView::ChatItemView() {
  texture_path_list = {"res/xui/chat.png"};
  config_tab = {{"chat_ui_cfg", "layout_chat_item"}};
  is_any_click_close = true;
}

ChatItemView::~ChatItemView() = default;

void ChatItemView::LoadCallBack(int, int loaded_times) {
  // Only the first load builds the widgets; a repeated one would subscribe again and add a second
  // grid to the layout.
  if (loaded_times != 1 || !ui.Has("layout_chat_item")) return;
  XLayout& layout = ui.Layout("layout_chat_item");
  if (const UiConfig area = ui.Ph("ph_item_grid")) {
    grid_.emplace();
    if (const auto view = grid_->CreateCells({.cell_count = CELL_COUNT,
                                              .col = COLUMNS,
                                              .row = ROWS,
                                              .w = area->w,
                                              .h = area->h,
                                              .is_show_tips = false})) {
      view->setAnchorPoint({0, 0});
      view->setPosition({area->x, area->y});
      layout.addChild(view, GRID_ZORDER);
    }
    grid_->SetSelectCallBack([this](GridCell& cell) { OnClickCell(cell); });
    // A page button scrolls the grid to its page; swiping the grid moves the page buttons.
    pages_.emplace().SetRadioButton(layout);
    pages_->SetSelectCallback([this](int page) {
      if (grid_) grid_->ChangeToPage(page);
    });
    grid_->SetRadioBtn(&*pages_);
  }
  if (ItemData::Instance != nullptr) {
    // Several changes within a frame make one refresh, on the next frame.
    bag_change_ = ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange&) {
          // A closed window needs no refresh, since OpenCallBack reads the items afresh. While a
          // refresh is pending, further changes are covered by it, because ShowItems reads the bag
          // only when the timer fires.
          if (!IsOpen() || refresh_.IsActive()) return;
          refresh_ = GlobalTimerQuest->AddDelayTimer([this] { ShowItems(selcetec_index_); }, 0);
        },
        this);
  }
  if (const UiConfig holder = ui.Ph("scroll_item_tabbar")) {
    tabs_.emplace().CreateWithNameList(
        layout, holder->x, holder->y, [this](int tab) { ChangeToIndex(tab); },
        Language::List("Chat", "TabItemGroup"), false, ResPath::GetCommon("097"));
    tabs_->SetSpaceInterval(TAB_GAP);
    tabs_->ChangeToIndex(1);
  }
}

void ChatItemView::OpenCallBack() {
  ShowItems(selcetec_index_);
}

void ChatItemView::ShowIndexCallBack(int index) {
  // Indexes up to 1 light the bag tab and higher ones the equipment tab, the same split that
  // ShowItems makes.
  if (tabs_) tabs_->ChangeToIndex(index <= 1 ? 1 : 2);
  ShowItems(index);
}

// Without a grid nothing happens, and the remembered index stays as it was.
void ChatItemView::ShowItems(int index) {
  if (!grid_) return;
  std::vector<AnyValue> items;
  if (index <= 1) {
    if (ItemData::Instance != nullptr) {
      for (const auto& [slot, record] : ItemData::Instance->GetBagItemDataList()) items.emplace_back(record);
    }
  } else {
    for (const auto& [slot, record] : EquipPort::Get().GetDataList()) items.push_back(record);
  }
  BaseGrid::Records records;
  // Items are packed by order, not by their slot: the first goes to cell 0 whatever slot it has.
  // Items beyond the 72 cells are left out.
  for (int i = 0; i < static_cast<int>(items.size()) && i < CELL_COUNT; ++i) records.emplace(i, items[i]);
  // The cast picks the base grid's SetDataList, which takes the records keyed by cell.
  static_cast<BaseGrid&>(*grid_).SetDataList(std::move(records));
  selcetec_index_ = index <= 1 ? 1 : index;
}

// An empty cell, an item id of 0 and an item without a config open nothing.
void ChatItemView::OnClickCell(GridCell& cell) {
  const std::optional<CellItem> item = cell.GetItem();
  if (!item || item->item_id == 0) return;
  if (ItemData::Instance == nullptr || ItemData::Instance->GetItemConfig(item->item_id) == nullptr) return;
  ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_CHAT_BAG,
                           AnyValue(ItemTipParam{.selcetec_index = selcetec_index_}));
}

// Both subscriptions go first, so neither a bag change nor a pending refresh reaches the grid
// while it is torn down. The grid goes before the page buttons it holds a pointer to.
void ChatItemView::ReleaseCallBack() {
  bag_change_.Reset();
  refresh_.Reset();
  tabbar = nullptr;
  tabs_.reset();
  grid_.reset();
  pages_.reset();
}

}  // namespace ostrel
