/*
 * Shows the treasure hunt window: a draw page, a warehouse page and three shop pages that share
 * one layout. A page's widgets are built when it is first loaded and kept until ReleaseCallBack,
 * while the listeners last from OpenCallBack to CloseCallBack. Nothing is drawn directly from a
 * message: the controller stores the data and calls Flush, and OnFlush picks the parts to redraw
 * from ExploreData and the role's attributes. Buttons send requests through ExploreCtrl, whose
 * answers return by the same path.
 */
#include "client/game/explore/ExploreView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/other/OtherData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/widgets/LoopingEffect.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int CELL_ZORDER = 100;
constexpr double TAB_SPACING = 15;
constexpr int EFFECT_ZORDER = 200;
constexpr int DRAW_KINDS = 3;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

ExploreData* Data() {
  return ExploreData::Instance;
}

// Without OtherData the day is 0, so goods and recycling rows bound to a later day stay hidden.
int OpenServerDay() {
  return OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
}

bool IsShopPage(int page) {
  return page >= TabIndex::Explore_shop1 && page <= TabIndex::Explore_shop3;
}

// Creates a list inside the area that one placeholder marks, with rows shaped by another, and
// hangs it in the parent layout. If no view comes back, the list object still exists but is not
// attached to the window.
template <class List>
void MakeList(std::optional<List>& list, UiNodes& ui, std::string_view area_name, std::string_view item_name,
              std::string_view parent) {
  const UiConfig area = ui.Ph(area_name);
  list.emplace();
  if (const auto view = list->CreateView(area, {.ui_config = ui.Ph(item_name)})) {
    view->setAnchorPoint(0, 0);
    view->setPosition(area->x, area->y);
    ui.Layout(parent).addChild(view, CELL_ZORDER);
  }
  list->SetItemsInterval(4);
}

}  // namespace

ExploreView::ExploreView() : XuiBaseView(ViewName::Explore) {
  using namespace TabIndex;
  def_index = explore_main;
  is_any_click_close = true;
  titlePath = ResPath::GetExplore("explore_title");
  // Pairs each layout with the pages that use it. The frame and the money bar serve all five
  // pages, and the shop layout serves three, so its grid is built once and refilled for the page
  // on show.
  config_tab = {
      {"common_new_ui_cfg",
       "layout_common_frame",
       {explore_main, explore_store, Explore_shop1, Explore_shop2, Explore_shop3}},
      {"explore_ui_cfg",
       "layout_explore_money",
       {explore_main, explore_store, Explore_shop1, Explore_shop2, Explore_shop3}},
      {"explore_ui_cfg", "layout_draw", {explore_main}},
      {"explore_ui_cfg", "layout_store", {explore_store}},
      {"explore_ui_cfg", "layout_shop", {Explore_shop1, Explore_shop2, Explore_shop3}},
  };
}

// Whichever page the opener names, the window opens on the draw page.
void ExploreView::Open(std::optional<int>) {
  XuiBaseView::Open(TabIndex::explore_main);
}

// Only kind 1 names the item that can be given instead of gold. With 100 gold and 2 of an item
// called A, kind 1 reads "Ax2/100元宝" and the other kinds read "100元宝". An item whose configuration
// is not known is left out.
std::string ExploreView::PriceText(const DmkjCfg::Cost& cost, int kind, const ItemConfigRecord* item) {
  std::string text = std::to_string(cost.gold) + "元宝";
  if (kind == 1 && cost.item_id != 0 && item != nullptr) {
    text = item->name + "x" + std::to_string(cost.item_count) + "/" + text;
  }
  return text;
}

// Tabs and money belong to the shared frame and are set up on the first load alone. The pages
// guard themselves against a second build: two by a flag, the shop by its grid, so a shop grid
// that could not be created is tried again on the next load.
void ExploreView::LoadCallBack(int index, int loaded_times) {
  if (loaded_times == 1) {
    BuildTabs();
    DrawMoney();
  }
  if (index == TabIndex::explore_main && !draw_built_) BuildDrawPage();
  if (index == TabIndex::explore_store && !store_built_) BuildStorePage();
  if (IsShopPage(index) && !shop_grid_) BuildShopPage();
}

// One column of tabs beside the window, one a page, numbered as the pages are.
void ExploreView::BuildTabs() {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  tabs_.emplace();
  tabs_->keep_on_screen = true;
  tabs_->CreateWithNameList(
      *root, TabbarPosDef::GroupX, TabbarPosDef::GroupY, [this](int page) { ChangeToIndex(page); },
      Language::List("Explore", "TabGroup"), true, ResPath::GetCommon("011_toggle"));
  tabs_->SetSpaceInterval(TAB_SPACING);
  tabs_->ChangeToIndex(TabIndex::explore_main);
  tabbar = &*tabs_;
}

void ExploreView::BuildDrawPage() {
  draw_built_ = true;
  for (int kind = 1; kind <= DRAW_KINDS; ++kind) {
    // The kind is captured by value, so each button keeps its own number after the loop has moved
    // on.
    ui.OnClick("btn_tanbao_" + std::to_string(kind), [kind] { ExploreCtrl::SendXunbaoReq(kind); });
  }
  for (int place = 1; place <= PRIZE_PLACES; ++place) {
    Node& spot = ui.Get("img_cell_" + std::to_string(place));
    auto cell = std::make_shared<GridCell>();
    cell->SetCellBgVis(false);
    cell->SetIsShowTips(false);
    // The marker node's position is taken as the cell's centre, so the cell is anchored in its
    // middle.
    cell->SetAnchorPoint(0.5, 0.5);
    cell->SetPosition(spot.getPositionX(), spot.getPositionY());
    // Captures nothing and asks the clicked cell for its item, so the handler stays right when
    // DrawPrizes fills the cell from another library. An empty cell opens nothing.
    cell->AddClickEventListener([](BaseRender& clicked) {
      if (auto item = static_cast<GridCell&>(clicked).GetItem())
        ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_NORMAL, {});
    });
    ui.Layout("layout_draw").addChild(cell->GetView(), CELL_ZORDER);
    prize_cells_[static_cast<size_t>(place - 1)] = std::move(cell);
  }
  MakeList(my_records_, ui, "ph_my_record_list", "ph_my_record_item", "layout_draw");
  MakeList(world_records_, ui, "ph_world_record_list", "ph_world_record_item", "layout_draw");
}

void ExploreView::BuildStorePage() {
  store_built_ = true;
  const UiConfig place = ui.Ph("ph_store_grid");
  store_grid_.emplace();
  store_grid_->SetGridName(GRID_TYPE_BAG);
  const auto view = store_grid_->CreateCells({.cell_count = STORE_CELLS,
                                              .col = STORE_COLUMNS,
                                              .row = STORE_ROWS,
                                              .w = place->w,
                                              .h = place->h,
                                              .is_show_tips = false});
  // The page goes on without a grid: DrawStore checks for it, and the recycling box and the
  // buttons below are still set up.
  if (!view) {
    ErrorLog("[ExploreView] no warehouse grid");
    store_grid_.reset();
  } else {
    view->setAnchorPoint(0, 0);
    view->setPosition(place->x, place->y);
    ui.Layout("layout_store").addChild(view, CELL_ZORDER);
    store_grid_->SetSelectCallBack([](ExploreBagCellRender& cell) {
      if (auto item = cell.GetItem()) ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_XUNBAO_BAG, {});
    });
    // The toggles are numbered from 1 to 13, past what a digit names.
    std::vector<RadioButton::Toggle> toggles;
    // The outer loop runs over the page numbers, so the toggles are collected in page order
    // whatever order the layout's children have. Toggle n can then turn the grid to page n.
    for (int page = 1; page <= STORE_PAGES; ++page) {
      for (const NodePtr& child : ui.Layout("layout_store_page").getChildren()) {
        if (child->getName() != "toggle_radio" + std::to_string(page)) continue;
        if (auto toggle = std::dynamic_pointer_cast<XButton>(child)) toggles.push_back(std::move(toggle));
      }
    }
    store_pages_.emplace().SetToggleList(toggles);
    store_pages_->SetSelectCallback([this](int page) {
      if (store_grid_) store_grid_->ChangeToPage(page);
    });
    store_grid_->SetRadioBtn(&*store_pages_);
  }
  recycle_box_.emplace();
  if (const auto& box = recycle_box_->Create(ui.Ph("ph_recycle_box")))
    ui.Layout("layout_store").addChild(box, CELL_ZORDER);
  // Kept as a member in the same order as the names given to the box, because RecycleChosen turns
  // the box's index back into a row. The choice is made for the open-server day at building time
  // and lasts until the page is built again.
  recycle_rows_ =
      Data() != nullptr ? Data()->GetCanRecycleList(OpenServerDay()) : std::vector<DmkjCfg::RecycleRow>{};
  std::vector<std::string> names;
  for (const DmkjCfg::RecycleRow& row : recycle_rows_) names.push_back(row.name);
  recycle_box_->SetDataList(names);
  if (!names.empty()) recycle_box_->SetListSelectItem(1);
  ui.OnClick("btn_extract", [] { ExploreCtrl::SendMovetoBagReq(Identity{}); });
  ui.OnClick("btn_recycle", [this] { RecycleChosen(); });
  ui.OnClick("btn_use_exp", [] { ExploreCtrl::OnDmkjQuickUseExpItem(); });
}

// Sends the level and circle of the row chosen in the box. Without rows there is nothing to
// recycle and no request goes out.
void ExploreView::RecycleChosen() {
  if (!recycle_box_ || recycle_rows_.empty() || Data() == nullptr) return;
  // The box counts from 1, so index 3 means recycle_rows_[2]. An index below 1 is taken as the
  // first row, and one past the end sends nothing.
  const int chosen = std::max(1, recycle_box_->GetListSelectIndex());
  if (chosen > static_cast<int>(recycle_rows_.size())) return;
  // The row is found again in the table by its id, whose numbers the request carries.
  const int id = recycle_rows_[static_cast<size_t>(chosen - 1)].id;
  for (const DmkjCfg::RecycleRow& row : Data()->Cfg().recycle) {
    if (row.id == id) return ExploreCtrl::Recycle(row.level, row.circle);
  }
}

void ExploreView::BuildShopPage() {
  const UiConfig place = ui.Ph("ph_shop_grid");
  shop_grid_.emplace();
  shop_grid_->SetIsUseStepCalc(false);
  const auto view = shop_grid_->CreateCells({.cell_count = SHOP_COLUMNS * SHOP_ROWS,
                                             .col = SHOP_COLUMNS,
                                             .row = SHOP_ROWS,
                                             .w = place->w,
                                             .h = place->h,
                                             .ui_config = ui.Ph("ph_shop_cell")});
  // Leaving shop_grid_ empty makes DrawShop return early and lets LoadCallBack try again.
  if (!view) {
    ErrorLog("[ExploreView] no shop grid");
    return shop_grid_.reset();
  }
  view->setAnchorPoint(0, 0);
  view->setPosition(place->x, place->y);
  ui.Layout("layout_shop").addChild(view, CELL_ZORDER);
}

void ExploreView::OpenCallBack() {
  // Index 0 stands for the page on show. These flushes name MONEY or JF, so OnFlush redraws the
  // two amounts without refilling a shop or warehouse grid.
  attr_listener_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (change.slot == OBJ_ATTR::ACTOR_GOLD) Flush(0, MONEY);
    if (change.slot == OBJ_ATTR::ACTOR_AUTH_SCORE) Flush(0, JF);
  });
  // DrawCosts shows no price while kind 1's item is unknown, so it has to be run again when
  // configurations arrive.
  config_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const auto&) { Flush(TabIndex::explore_main, FLUSH_COST); });
  PlayOpenCloseSound();
  if (ExploreCtrl::Instance != nullptr) ExploreCtrl::Instance->SendFirstPageDataReq();
}

// Keeps the tab in step when the page was changed by other means than a click on it. The warehouse
// is requested only if its copy is marked as out of date; the flush below draws what is held now,
// and the answer brings a second one.
void ExploreView::ShowIndexCallBack(int index) {
  if (tabs_) tabs_->ChangeToIndex(index);
  if (index == TabIndex::explore_store && Data() != nullptr && Data()->GetChangeData()) {
    ExploreCtrl::SendReturnWarehouseDataReq();
  }
  Flush(index);
}

// Redraws as little as the parameters allow. The draw page is tested part by part, so new records
// need not rebuild the prizes, while the warehouse and shop pages are refilled on FLUSH_ALL alone.
// A flush for the draw page before it is built is dropped.
void ExploreView::OnFlush(const FlushParams& param_list, int index) {
  const int page = index == 0 ? GetShowIndex() : index;
  if (param_list.Has(MONEY) || param_list.Has(JF)) DrawMoney();
  if (page == TabIndex::explore_main && draw_built_) {
    if (param_list.Covers(FLUSH_COST)) DrawCosts();
    if (param_list.Covers(FLUSH_P_RECORD)) DrawMyRecords();
    if (param_list.Covers(FLUSH_S_RECORD)) DrawWorldRecords();
    if (param_list.Covers(LIB_INDEX)) DrawPrizes();
  }
  if (page == TabIndex::explore_store && param_list.Has(FLUSH_ALL)) DrawStore();
  if (IsShopPage(page) && param_list.Has(FLUSH_ALL)) DrawShop(page);
}

void ExploreView::DrawMoney() {
  // The cast makes the text a whole number whatever numeric type the attribute has.
  ui.Text("txt_gold")
      .setString(std::to_string(static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD))));
  ui.Text("txt_integrate")
      .setString(std::to_string(static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_AUTH_SCORE))));
}

void ExploreView::DrawCosts() {
  if (Data() == nullptr) return;
  const std::vector<DmkjCfg::Cost>& costs = Data()->Cfg().cost;
  // Kind 1's item must be known before any price is shown.
  if (!costs.empty() && costs[0].item_id != 0 && ItemPort::Get().GetItemConfig(costs[0].item_id) == nullptr)
    return;
  // Kind n uses costs[n - 1]. The lower of the two limits is taken, so a table with two rows fills
  // two buttons and leaves the third untouched.
  for (int kind = 1; kind <= std::min<int>(DRAW_KINDS, static_cast<int>(costs.size())); ++kind) {
    const DmkjCfg::Cost& cost = costs[static_cast<size_t>(kind - 1)];
    const ItemConfigRecord* item = cost.item_id != 0 ? ItemPort::Get().GetItemConfig(cost.item_id) : nullptr;
    ui.Text("txt_need_gold_" + std::to_string(kind)).setString(PriceText(cost, kind, item));
    ui.Button("btn_tanbao_" + std::to_string(kind)).setTitleText("寻宝" + std::to_string(cost.num) + "次");
  }
}

void ExploreView::DrawPrizes() {
  if (Data() == nullptr) return;
  // Only the profession's last digit counts. The lists of a library come in pairs, items then
  // effects: profession 13 gives 3, hence lists 5 and 6. A digit of 0 gives list -1, which
  // ShowList answers with nullptr.
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
  const std::vector<int>* items = Data()->Cfg().ShowList(Data()->lib_index, 2 * prof - 1);
  // A library or profession the table lacks leaves the show as it was.
  if (items == nullptr) return;
  const std::vector<int>* effects = Data()->Cfg().ShowList(Data()->lib_index, 2 * prof);
  for (size_t place = 0; place < prize_cells_.size(); ++place) {
    if (!prize_cells_[place]) continue;
    // With fewer items than places, the remaining cells are emptied so that nothing of the former
    // library stays visible.
    if (place < items->size()) {
      prize_cells_[place]->SetData(CellItem{.item_id = (*items)[place], .num = 1, .is_bind = false});
    } else {
      prize_cells_[place]->ClearData();
    }
    // A place's effect starts the first time the place is filled and stays, whatever library follows.
    if (prize_effects_[place] || effects == nullptr || place >= effects->size() || place >= items->size())
      continue;
    auto effect = AnimateSprite::create();
    // Places count from 0 here, the marker nodes from 1.
    const Node& spot = ui.Get("img_cell_" + std::to_string(place + 1));
    effect->setPosition({spot.getPositionX(), spot.getPositionY()});
    PlayLoopingEffect(*effect, ResPath::GetEffectUiAnimPath((*effects)[place]));
    ui.Layout("layout_draw").addChild(effect, EFFECT_ZORDER);
    prize_effects_[place] = std::move(effect);
  }
}

void ExploreView::DrawMyRecords() {
  if (!my_records_ || Data() == nullptr) return;
  my_records_->SetDataList(ToAnyList(Data()->GetXunBaoRecord().my_record_list));
  // Filling the list may leave it scrolled to where the player was, so it is put back to the
  // start.
  my_records_->JumpToTop();
}

void ExploreView::DrawWorldRecords() {
  if (!world_records_ || Data() == nullptr) return;
  world_records_->SetDataList(ToAnyList(Data()->GetXunBaoRecord().world_record_list));
  world_records_->JumpToTop();
}

void ExploreView::DrawStore() {
  if (!store_grid_ || Data() == nullptr) return;
  const std::vector<ItemRecord>& all = Data()->GetWearHouseAllData();
  // The grid has a fixed number of cells, so records beyond it are not shown. As the warehouse is
  // sorted by item id, those are the ones with the highest ids.
  const size_t shown = std::min<size_t>(all.size(), STORE_CELLS);
  store_grid_->SetDataList(
      std::vector<ItemRecord>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shown)));
}

void ExploreView::DrawShop(int page) {
  if (!shop_grid_ || Data() == nullptr) return;
  const auto goods =
      Data()->GetShopGoods(page - 2, static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)),
                           static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX)), OpenServerDay());
  const int per_page = SHOP_COLUMNS * SHOP_ROWS;
  // Rounds up: if a page held 8 cells, 9 goods would need (9 + 7) / 8 = 2 pages. Without goods one
  // page of empty cells remains.
  const int pages = std::max(1, (static_cast<int>(goods.size()) + per_page - 1) / per_page);
  // The three shop pages share this grid, so its size must follow the goods of the one on show,
  // growing here and losing surplus pages in the loop below.
  if (shop_grid_->GetMaxCellCount() != pages * per_page) shop_grid_->ExtendGrid(pages * per_page);
  while (shop_grid_->GetPageCount() > pages) shop_grid_->RemoveLastPage();
  BaseGrid::Records records;
  // Every cell gets a record, an empty one past the last goods. That clears what another shop page
  // left there, and a shop cell without data hides itself.
  for (int index = 0; index < pages * per_page; ++index) {
    records[index] =
        index < static_cast<int>(goods.size()) ? AnyValue(goods[static_cast<size_t>(index)]) : AnyValue();
  }
  shop_grid_->BaseGrid::SetDataList(std::move(records));
}

// A closed window must not redraw on attribute or configuration changes, so the listeners end
// here. The built pages stay until ReleaseCallBack, and OpenCallBack listens anew.
void ExploreView::CloseCallBack() {
  attr_listener_.Reset();
  config_listener_.Reset();
  PlayOpenCloseSound();
}

void ExploreView::ReleaseCallBack() {
  tabs_.reset();
  for (auto& cell : prize_cells_) cell.reset();
  for (auto& effect : prize_effects_) effect.reset();
  my_records_.reset();
  world_records_.reset();
  // The grid was given a pointer to store_pages_, so it is dropped before the object behind that
  // pointer.
  store_grid_.reset();
  store_pages_.reset();
  recycle_box_.reset();
  recycle_rows_.clear();
  shop_grid_.reset();
  // Cleared together with the widgets, or LoadCallBack would take the pages for built and leave
  // them without content.
  draw_built_ = store_built_ = false;
}

}  // namespace ostrel
