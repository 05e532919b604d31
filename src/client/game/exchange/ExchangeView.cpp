/*
 * Draws the trade window from ExchangeData and turns the player's clicks into requests of
 * ExchangeCtrl. Input does not write the trade data here: a request goes out, and later flush keys
 * tell OnFlush which part to redraw from the stored state. LoadCallBack builds grids and handlers
 * once, OpenCallBack and CloseCallBack bracket the gold subscription, and ReleaseCallBack drops
 * the widgets. Grids are optional throughout, because building one can fail, so the drawing code
 * tests each before use.
 */
#include "client/game/exchange/ExchangeView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/exchange/ExchangeCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/GameMath.h"
#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 100;
constexpr int GRID_COLUMNS = 4;
constexpr int GRID_ROWS = 5;
constexpr std::string_view ITEM_LAYOUT = "layout_exchange_item";

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

bool IsTestAccount() {
  return RoleData::Instance != nullptr && RoleData::Instance->GetTestAccountsFlag() == 1;
}

double Balance() {
  return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD);
}

// The data is reached through the controller, so without a controller this is null and the drawing
// methods leave their widgets as they are.
ExchangeData* Data() {
  return ExchangeCtrl::Instance != nullptr ? &ExchangeCtrl::Instance->Data() : nullptr;
}

}  // namespace

ExchangeView::ExchangeView() : XuiBaseView(ViewName::Exchange) {
  titlePath = ResPath::GetExchange("exchange_title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"exchange_ui_cfg", "layout_exchange_item"}};
}

// Non-digits are dropped, the number is capped at the whole ingots owned, and text and amount are
// derived from the result. With a balance of 500.7, "1a2" gives "12" and 12, while "900" gives
// "500" and 500.
ExchangeView::MoneyEntry ExchangeView::ReadMoneyEntry(std::string_view typed, double balance) {
  std::string digits;
  for (const char c : typed) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  // Without a digit the box falls back to "0" and the empty amount keeps OnMoneyReturn from
  // sending a request.
  if (digits.empty()) return {.text = "0", .amount = std::nullopt};
  // Read with saturation far above any balance, so that an over-long text still compares as too much.
  constexpr uint64_t SATURATED = uint64_t{1} << 62;
  uint64_t value = 0;
  for (const char c : digits) {
    // The largest value still multiplied is 2^62 / 10, so the product plus a digit stays far
    // inside 64 bits. Once SATURATED is reached, further digits keep it there.
    value = value > SATURATED / 10
                ? SATURATED
                : std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'), SATURATED);
  }
  // Rounding down keeps a fraction of an ingot from being offered, a negative balance counts as 0,
  // and the upper limit keeps the cast back to an integer in range.
  const double bound = std::clamp(std::floor(balance), 0.0, static_cast<double>(SATURATED));
  if (static_cast<double>(value) > bound) {
    value = static_cast<uint64_t>(bound);
    digits = std::to_string(value);
  }
  // Leading zeros of an accepted number stay: "007" is shown as typed and sent as 7. "000" becomes
  // "0" with the amount 0, which is still sent, unlike an empty entry. The cut below touches the
  // text, not the amount.
  std::string text = value == 0 ? "0" : digits;
  if (text.size() > MONEY_DIGITS_SHOWN) text.resize(MONEY_DIGITS_SHOWN);
  // A request carries at most this many ingots.
  const uint64_t amount = std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max());
  return {.text = std::move(text), .amount = static_cast<uint32_t>(amount)};
}

// Builds a grid at the size and position of a layout placeholder. On failure the optional is
// emptied again, so a grid that has a value also has a view.
void ExchangeView::MakeGrid(std::optional<GridOf<GridCell>>& grid, std::string_view place_name, int cells) {
  const UiConfig place = ui.Ph(place_name);
  grid.emplace();
  grid->SetGridName(GRID_TYPE_BAG);
  const auto view = grid->CreateCells({.cell_count = cells,
                                       .col = GRID_COLUMNS,
                                       .row = GRID_ROWS,
                                       .w = place->w,
                                       .h = place->h,
                                       .is_show_tips = false});
  if (!view) {
    ErrorLog("[ExchangeView] no grid at", place_name);
    return grid.reset();
  }
  view->setAnchorPoint(0, 0);
  view->setPosition(place->x, place->y);
  ui.Layout(ITEM_LAYOUT).addChild(view, GRID_ZORDER);
}

void ExchangeView::LoadCallBack(int, int loaded_times) {
  // Repeated loads must stop here, or the grids would be built and the handlers attached again.
  if (loaded_times > 1) return;
  MakeGrid(opposite_grid_, "ph_other_item_list", OFFER_CELLS);
  MakeGrid(my_grid_, "ph_my_item_list", OFFER_CELLS);
  MakeGrid(bag_grid_, "ph_bg_list", BAG_CELLS);
  if (bag_grid_) {
    bag_grid_->SetSelectCallBack([](GridCell& cell) {
      // A click on an empty cell yields no item and opens nothing.
      if (const std::optional<CellItem> item = cell.GetItem()) {
        ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_EXCHANGE_BAG, {});
      }
    });
    bag_pages_.emplace().SetRadioButton(ui.Layout("layout_can_input_bag_radio"));
    bag_pages_->SetSelectCallback([this](int page) {
      if (bag_grid_) bag_grid_->ChangeToPage(page);
    });
    // The grid receives a pointer into bag_pages_, so the radio must stay in place for as long as
    // the grid may use it.
    bag_grid_->SetRadioBtn(&*bag_pages_);
  }
  ui.Edit("edit_yuanbao").setText("0");
  ui.Edit("edit_yuanbao").addEditBoxEventListener([this](EditBoxEvent event, EditBox&) {
    if (event == EditBoxEvent::RETURN) OnMoneyReturn();
  });
  // Confirming is possible only after locking: the button starts disabled and DrawLocked enables
  // it.
  XUI::SetButtonEnabled(&ui.Button("btn_exchange"), false);
  ui.OnClick("btn_cancel_exchange", [this] { OnCancelClicked(); });
  ui.OnClick("btn_lock", [] { ExchangeCtrl::ExchangeLockReq(); });
  ui.OnClick("btn_exchange", [this] {
    ExchangeCtrl::ConfirmExchangeReq();
    // Disabled straight after the click, so that a second click does not send another
    // confirmation.
    XUI::SetButtonEnabled(&ui.Button("btn_exchange"), false);
  });
}

void ExchangeView::ResetTrade() {
  // Before loading there are no widgets to reset, and LoadCallBack sets the ingot box and the
  // confirm button itself.
  if (!IsLoaded()) return;
  XUI::SetButtonEnabled(&ui.Button("btn_lock"), true);
  XUI::SetButtonEnabled(&ui.Button("btn_exchange"), false);
  // Takes off the grey that DrawLocked and the MY_INFO flush put on cells, and skips grids that
  // could not be built.
  for (GridOf<GridCell>* grid : {opposite_grid_ ? &*opposite_grid_ : nullptr, my_grid_ ? &*my_grid_ : nullptr,
                                 bag_grid_ ? &*bag_grid_ : nullptr}) {
    if (grid == nullptr) continue;
    for (const auto& [index, cell] : grid->GetAllCell()) cell->MakeGray(false);
    grid->CancleSelectCurCell();
  }
  ui.Edit("edit_yuanbao").setText("0");
}

void ExchangeView::OnMoneyReturn() {
  // For a test account the return key neither rewrites the box nor sends an amount.
  if (IsTestAccount()) return;
  EditBox& box = ui.Edit("edit_yuanbao");
  const MoneyEntry entry = ReadMoneyEntry(box.getText(), Balance());
  // The corrected text goes back first, so the box shows the capped number. The full flush below
  // does not write to this box; a MY_MONEY flush does.
  box.setText(entry.text);
  if (entry.amount)
    ExchangeCtrl::ChangeExchangeMoneyReq(*entry.amount, static_cast<uint8_t>(MoneyType::Yuanbao));
  Flush(0, FLUSH_ALL);
}

void ExchangeView::OnCancelClicked() {
  // The dialog is created at the first click and reused until ReleaseCallBack. Cancelling is
  // requested from its OK handler, so the button alone does not end the trade.
  if (!cancel_alert_) {
    cancel_alert_ = NewView<Alert>();
    cancel_alert_->SetLableString(Language::Text("Exchange", "ConfirmContent"));
    cancel_alert_->SetOkFunc([] { ExchangeCtrl::CancelExchangReq(0); });
  }
  cancel_alert_->Open();
}

void ExchangeView::OpenCallBack() {
  // The handler captures this window; CloseCallBack resets the subscription, so gold changes cause
  // no redraw while the window is closed.
  attr_observer_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (change.slot == OBJ_ATTR::ACTOR_GOLD) Flush(0, MONEY);
  });
  PlayOpenCloseSound();
}

void ExchangeView::ShowIndexCallBack(int) {
  Flush(0, FLUSH_ALL);
}

// One flush can carry several keys, so each is tested on its own instead of as alternatives. The
// full redraw comes first, and the narrower updates are applied on top of it.
void ExchangeView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Has(FLUSH_ALL)) DrawAll();
  if (param_list.Has(MONEY)) DrawBalance();
  if (param_list.Has(LOCKED)) DrawLocked();
  if (param_list.Has(OPPOSITE_INFO)) DrawOppositeGrid();
  if (param_list.Has(MY_INFO)) {
    DrawMyGrid();
    if (bag_grid_) {
      // The bag cell still selected is greyed when the own offer changes, marking its item as put
      // on the table.
      if (auto* cell = bag_grid_->GetCurCell()) cell->MakeGray(true);
    }
  }
  if (param_list.Has(OPPO_MONEY)) DrawOppositeMoney();
  if (param_list.Has(MY_MONEY) && !IsTestAccount()) {
    if (const ExchangeData* data = Data())
      ui.Edit("edit_yuanbao").setText(std::to_string(data->GetMyExchangeMoney()));
  }
}

void ExchangeView::DrawAll() {
  const ExchangeData* data = Data();
  if (data == nullptr) return;
  if (bag_grid_) bag_grid_->SetDataList(ExchangeData::GetCanExchangeItemsData());
  DrawMyGrid();
  DrawOppositeGrid();
  DrawBalance();
  DrawOppositeMoney();
  ui.Text("txt_my_info")
      .setString(Language::Format("Exchange", "TitleInfo", RolePort::Get().GetRoleName(),
                                  static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL))));
  // The partner's line needs both name and level; until both are known the label keeps its present
  // text.
  if (!data->GetTraderName().empty() && data->GetTraderLevel()) {
    ui.Text("txt_opposide_info")
        .setString(Language::Format("Exchange", "TitleInfo", data->GetTraderName(),
                                    static_cast<int>(*data->GetTraderLevel())));
  }
}

void ExchangeView::DrawBalance() {
  ui.Text("txt_my_gold_count").setString(GameMath::FormatNum(static_cast<int64_t>(Balance())));
}

void ExchangeView::DrawOppositeMoney() {
  if (const ExchangeData* data = Data()) {
    ui.Text("lbl_opposite_exchange_ingot").setString(std::to_string(data->GetOppositeExchangeMoney()));
  }
}

namespace {

// The first cells of an offer grid; an offer beyond the grid is not shown.
std::vector<ItemRecord> FirstCells(const std::vector<ItemRecord>& items) {
  // With 23 records the count is 20, with 3 it is 3, so the end iterator below never passes the
  // end of the list.
  const size_t count = std::min<size_t>(items.size(), ExchangeView::OFFER_CELLS);
  return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

void ExchangeView::DrawMyGrid() {
  if (const ExchangeData* data = Data(); data != nullptr && my_grid_) {
    my_grid_->SetDataList(FirstCells(data->GetMyInputItemsList()));
  }
}

void ExchangeView::DrawOppositeGrid() {
  if (const ExchangeData* data = Data(); data != nullptr && opposite_grid_) {
    opposite_grid_->SetDataList(FirstCells(data->GetOppoItemsList()));
  }
}

void ExchangeView::DrawLocked() {
  // The buttons switch before the grid is tested, so a missing grid does not keep a locked trade
  // from being confirmed.
  XUI::SetButtonEnabled(&ui.Button("btn_exchange"), true);
  XUI::SetButtonEnabled(&ui.Button("btn_lock"), false);
  if (!my_grid_) return;
  for (const auto& [index, cell] : my_grid_->GetAllCell()) {
    // Empty cells keep their normal look; the grey marks offered items that are now fixed.
    if (cell->GetItem()) cell->MakeGray(true);
  }
}

void ExchangeView::CloseCallBack() {
  attr_observer_.Reset();
  PlayOpenCloseSound();
}

void ExchangeView::ReleaseCallBack() {
  // The bag grid goes before bag_pages_, because it was given a pointer to that radio.
  opposite_grid_.reset();
  my_grid_.reset();
  bag_grid_.reset();
  bag_pages_.reset();
  cancel_alert_.reset();
}

}  // namespace ostrel
