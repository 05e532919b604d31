/*
 * Runs the mall window: it takes the rows of all pages at construction and builds a page's grid
 * and dots when that page is first shown. Opening or changing a tab leads through
 * ShowIndexCallBack to Flush, and OnFlush then redraws the page, the money or the withdraw button
 * according to the flush key. Changes of money and arriving item configurations come in through
 * two subscriptions that use the same path. Pages and dots are numbered from 1, while the arrays
 * behind them start at 0. ReleaseCallBack drops everything tied to the loaded nodes but keeps the
 * rows, so a later load can build the window again.
 */
#include "client/game/shop/ShopView.h"

#include <string>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/GameMath.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// LoadCallBack and FillPage return early while this layout is absent, since tabs, grids and dots
// are all added to it.
constexpr std::string_view PANEL = "layout_widgets_panel";
constexpr int GRID_ZORDER = 10;
constexpr double TAB_FONT_SIZE = 23;
constexpr double TAB_GAP = 6;
constexpr double DOT_SPACE = 8;  // Between two page marks.
constexpr double DOT_BELOW_GRID = 14;
constexpr int WITHDRAW_EFFECT = 24;
constexpr double WITHDRAW_EFFECT_SCALE_X = 1.2;
constexpr double WITHDRAW_EFFECT_SCALE_Y = 1.05;
constexpr std::string_view DOT_ON = "res/xui/common/024.png";
constexpr std::string_view DOT_OFF = "res/xui/common/023.png";

int ShowMind() {
  // Without ShopData there is nothing to remind of, and 0 leaves the button dark.
  return ShopData::Instance != nullptr ? ShopData::Instance->GetShowMind() : 0;
}

}  // namespace

ShopView::ShopView(std::array<std::vector<ShopItemRow>, PAGES> pages)
    : XuiBaseView(ViewName::Shop), rows_(std::move(pages)) {
  texture_path_list = {"res/xui/shangcheng.png", "res/xui/common.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"shangcheng_ui_cfg", "layout_widgets_panel"}};
  titlePath = ResPath::GetShangcheng("shop_title");
  is_modal = is_any_click_close = true;
  def_index = TabIndex::shop_normal_equip;
}

void ShopView::setOutLine(XText& label, bool is_outline, bool is_shadow) {
  XUI::setCommonTextNode(label, is_outline, is_shadow);
}

std::optional<BuyChooseInput> ShopView::MakeChooseInput(const ShopItemRow& row) {
  const ShopPrice price = row.price.empty() ? ShopPrice{} : row.price.front();
  int max_count = UNLIMITED;
  // A row without a limit gets UNLIMITED. A limited row with 2 purchases left gets 2, and one for
  // which ShopData is absent or gives no number gets 0, so a limit is never mistaken for
  // unlimited.
  if (row.singleBuyLimit != 0) {
    max_count = ShopData::Instance != nullptr ? ShopData::Instance->GetPurchasesLeft(row).value_or(0) : 0;
  }
  return BuyChooseInput{.data = row,
                        .price = price.price,
                        .priceType = price.type,
                        .buy_id = row.id,
                        .item_id = row.item,
                        .maxCount = max_count};
}

void ShopView::Open(std::optional<int> index) {
  // ReleaseCallBack leaves this flag set, so loading the window again does not repeat the
  // requests.
  if (!any_page_shown_) {
    // Asks for every missing item configuration once a run, so the cells are ready on later openings.
    any_page_shown_ = true;
    for (const auto& rows : rows_) {
      for (const ShopItemRow& row : rows) ItemPort::Get().GetItemConfig(row.item);
    }
  }
  XuiBaseView::Open(index);
}

const GridOf<ShopItemRender>* ShopView::GetGrid(int page) const {
  // Takes a page number from 1 to PAGES. A valid page still yields null until FillPage has made
  // its grid, and always when the page has no rows.
  if (page < 1 || page > PAGES) return nullptr;
  const auto& grid = pages_[page - 1].grid;
  return grid ? &*grid : nullptr;
}

int ShopView::GetDotCount(int page) const {
  return page < 1 || page > PAGES ? 0 : static_cast<int>(pages_[page - 1].dots.size());
}

void ShopView::LoadCallBack(int, int loaded_times) {
  // The tabs, click handlers and subscriptions must be set up just once per load, so later calls
  // are ignored.
  if (loaded_times != 1 || !ui.Has(PANEL)) return;
  if (const UiConfig holder = ui.FindPh("ph_tabbar")) {
    tabs_.emplace().CreateWithNameList(
        ui.Layout(PANEL), holder->x, holder->y, [this](int tab) { ChangeToIndex(tab); },
        Language::List("Shop", "TabGroup"), false, ResPath::GetCommon("097"), TAB_FONT_SIZE);
    tabs_->SetSpaceInterval(TAB_GAP);
    // This is a plain pointer into tabs_, so ReleaseCallBack has to clear it before tabs_ is
    // destroyed.
    tabbar = &*tabs_;
  }
  ShowWithdrawEffect();
  ui.OnClick("btn_chong_yuanbao", [this] { OnClickWithdraw(); });
  ui.OnClick("btn_chong_yuanbao2", [] { ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge); });
  // Cells drawn before their item configuration came are completed by this full flush; a closed
  // window skips the work, as showing a page flushes it anyway.
  config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) {
    if (IsOpen()) Flush(GetShowIndex(), FLUSH_ALL);
  });
  // Other role attributes change without touching the mall. The MONEY key keeps this flush from
  // refilling the grid.
  attr_observer_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (change.slot == OBJ_ATTR::ACTOR_BIND_GOLD || change.slot == OBJ_ATTR::ACTOR_GOLD) Flush(0, MONEY);
  });
}

void ShopView::OpenCallBack() {
  PlaySound(AudioEffect::ShopOpen);
}

void ShopView::CloseCallBack() {
  PlaySound(AudioEffect::ShopClose);
}

void ShopView::PlaySound(int effect) {
  if (AudioManager::Instance == nullptr) return;
  // The last effect is cut off first, so the opening and closing sounds do not overlap when the
  // window is toggled quickly.
  AudioManager::Instance->StopLastEffect();
  AudioManager::Instance->PlayGuideEffect(ResPath::GetAudioGuideEffectResPath(effect));
}

void ShopView::ShowIndexCallBack(int index) {
  // Keeps the marked tab in step with the page, also when the index did not come from a tap on a
  // tab.
  if (tabs_) tabs_->ChangeToIndex(index);
  Flush(index, FLUSH_ALL);
}

void ShopView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Has(FLUSH_ALL)) FillPage(GetShowIndex());
  if (param_list.Covers(MONEY)) ShowMoney();
  if (param_list.Has(TIQU)) {
    ShowWithdrawEffect();
    // The withdrawal window exists only after the first tap on its button, so it is refreshed only
    // if it has been made.
    if (get_gold_) get_gold_->Flush();
  }
}

// The withdraw button glows while the day's reminder counts ingots waiting; ingots paid while the mall is
// open light it too.
void ShopView::ShowWithdrawEffect() {
  if (!ui.Has("btn_chong_yuanbao")) return;
  XUI::SetButtonEffect(ui.Button("btn_chong_yuanbao"), ShowMind() > 0, WITHDRAW_EFFECT,
                       WITHDRAW_EFFECT_SCALE_X, WITHDRAW_EFFECT_SCALE_Y);
}

void ShopView::ReleaseCallBack() {
  // The subscriptions go first, so that neither callback can flush the window while its parts are
  // being destroyed.
  config_arrivals_.Reset();
  attr_observer_.Reset();
  tabbar = nullptr;
  tabs_.reset();
  // Empty grids and dot lists are what makes FillPage build them anew after the next load.
  for (Page& page : pages_) {
    page.grid.reset();
    page.dots.clear();
  }
  choose_tips_.reset();
  get_gold_.reset();
}

void ShopView::FillPage(int page) {
  if (!ui.Has(PANEL) || page < 1 || page > PAGES) return;
  // A class without rows cannot make a grid: its page shows no cells.
  if (!rows_[page - 1].empty()) {
    // Grid and dots are made on the page's first showing and reused afterwards, while the rows are
    // handed over on each fill so that the cells redraw.
    if (!pages_[page - 1].grid) MakeGrid(page);
    if (pages_[page - 1].dots.empty()) MakeDots(page);
    if (auto& grid = pages_[page - 1].grid) grid->SetDataList(rows_[page - 1]);
  }
  // All pages share one panel, so each grid and its dots are hidden unless they belong to the page
  // being shown.
  for (int each = 1; each <= PAGES; ++each) {
    Page& shown = pages_[each - 1];
    if (shown.grid) shown.grid->SetVisible(each == page);
    for (const auto& dot : shown.dots) dot->setVisible(each == page);
  }
  ShowMoney();
}

void ShopView::MakeGrid(int page) {
  const UiConfig area = ui.Ph("ph_items_list");
  // The grid is placed in its slot before its cells are made. If that fails the slot is emptied
  // again, so GetGrid returns null and the next FillPage makes another attempt.
  auto& grid = pages_[page - 1].grid.emplace();
  grid.SetGridName("pageview" + std::to_string(page));
  const auto view = grid.CreateCells({.cell_count = static_cast<int>(rows_[page - 1].size()),
                                      .col = COLUMNS,
                                      .row = ROWS,
                                      .w = area->w,
                                      .h = area->h,
                                      .ui_config = ui.Ph("ph_item_info_panel")});
  if (!view) {
    ErrorLog("[ShopView] no grid for page", page);
    return pages_[page - 1].grid.reset();
  }
  // With the anchor at the lower left corner, the placeholder's x and y can be used directly as
  // the view's position.
  view->setAnchorPoint(0, 0);
  view->setPosition(area->x, area->y);
  ui.Layout(PANEL).addChild(view, GRID_ZORDER);
  grid.SetSelectCallBack([this](ShopItemRender& cell) { OnClickCell(cell); });
  // The page number is captured by value because the callback runs long after this method has
  // returned.
  grid.SetPageChangeCallBack([this, page](BaseGrid&, int page_index, int) { ShowDot(page, page_index); });
}

void ShopView::MakeDots(int page) {
  const UiConfig area = ui.Ph("ph_items_list");
  // Rounds up to whole grid pages of 9 cells: 20 rows give (20 + 8) / 9 = 3 dots, and 9 rows give
  // 17 / 9 = 1.
  const int count = (static_cast<int>(rows_[page - 1].size()) + CELLS_PER_PAGE - 1) / CELLS_PER_PAGE;
  // The marks stand a mark's width and a space apart, side by side under the grid.
  const double step = XImage::create(std::string(DOT_OFF))->getContentSize().width + DOT_SPACE;
  // Centres the row of marks under the grid. With 3 marks and a step of 28, the first stands 28
  // left of the centre, the second on it and the third 28 to the right.
  const double first_x = area->x + area->w / 2 - step * (count - 1) / 2;
  for (int dot = 1; dot <= count; ++dot) {
    auto image = XImage::create(std::string(dot == 1 ? DOT_ON : DOT_OFF));
    image->setName("img_dot" + std::to_string(dot));
    image->setPosition(first_x + step * (dot - 1), area->y - DOT_BELOW_GRID);
    image->setTouchEnabled(true);
    image->addClickEventListener([this, page, dot] {
      if (auto& grid = pages_[page - 1].grid) grid->JumpToPage(dot);
      ShowDot(page, dot);
    });
    ui.Layout(PANEL).addChild(image, GRID_ZORDER);
    // The pointer is moved away here, so this must stay the last use of the image in the loop.
    pages_[page - 1].dots.push_back(std::move(image));
  }
}

void ShopView::ShowDot(int page, int dot) {
  // Expects a page from 1 to PAGES and does not check it. Each mark's texture is set again, so
  // exactly one is lit when the dot lies within the count.
  auto& dots = pages_[page - 1].dots;
  for (int each = 1; each <= static_cast<int>(dots.size()); ++each) {
    dots[each - 1]->loadTexture(std::string(each == dot ? DOT_ON : DOT_OFF));
  }
}

void ShopView::ShowMoney() {
  if (!ui.Has("lbl_yuanbao_num")) return;
  const auto amount = [](int slot) { return static_cast<int64_t>(RolePort::Get().GetAttr(slot)); };
  ui.Text("lbl_bind_yuanbao_num").setString(GameMath::FormatNum(amount(OBJ_ATTR::ACTOR_BIND_GOLD)));
  ui.Text("lbl_yuanbao_num").setString(GameMath::FormatNum(amount(OBJ_ATTR::ACTOR_GOLD)));
}

void ShopView::OnClickCell(ShopItemRender& cell) {
  const ShopItemRow* row = cell.Data();
  if (row == nullptr) return;
  // The result is not used; the call asks for the configuration in case it is still missing when
  // the picker needs it.
  ItemPort::Get().GetItemConfig(row->item);
  const std::optional<BuyChooseInput> input = MakeChooseInput(*row);
  if (!input) return;
  // The picker is made on the first tap and reused for later cells until ReleaseCallBack.
  if (!choose_tips_) choose_tips_.emplace();
  choose_tips_->Open();
  choose_tips_->SetData(*input);
}

void ShopView::OnClickWithdraw() {
  // The reminder is cleared before the effect is worked out again, so the button shows the state
  // after the tap.
  if (ShopCtrl::Instance != nullptr) ShopCtrl::Instance->ClearFirstLoginRemind();
  ShowWithdrawEffect();
  if (!get_gold_) get_gold_.emplace();
  get_gold_->Open();
}

}  // namespace ostrel
