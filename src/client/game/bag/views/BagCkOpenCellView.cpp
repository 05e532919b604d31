/*
 * A dialog that buys storage cells up to a chosen total. The flush parameter or the keypad sets
 * target_, Show redraws the count and the price from it, and OK sends it. target_ is an absolute
 * cell number, while the player sees and types the number of cells beyond those already open;
 * OpenCells is read afresh to convert between the two.
 */
#include "client/game/bag/views/BagCkOpenCellView.h"

#include "client/config/ConfigManager.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MOST_CELLS = UINT8_MAX;  // The request names the cell in one byte.

std::vector<int64_t> LoadPrices() {
  std::vector<int64_t> prices;
  if (ConfigManager::Instance == nullptr) return prices;
  for (const Json& price :
       ConfigManager::Instance->GetServerConfig("item/UserDepotCfg")["ActivateGridsNeedYb"].Items()) {
    const std::optional<double> value = price.ToNumber();
    if (!value || *value < 0) ErrorLog("[BagCkOpenCellView] item/UserDepotCfg has a price that is none");
    // A bad price becomes 0 but keeps its place, as Price finds an entry by position.
    prices.push_back(value && *value >= 0 ? static_cast<int64_t>(*value) : 0);
  }
  return prices;
}

}  // namespace

BagCkOpenCellView::BagCkOpenCellView() : XuiBaseView(StorageViews::OpenCell) {
  config_tab = {{"storage_ui_cfg", "layout_open_cell"}};
  is_modal = is_any_click_close = true;
}

int BagCkOpenCellView::OpenCells() {
  const auto record = static_cast<uint32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_STALL_GRID_COUNT));
  // The count is the upper 16 bits of the attribute: 0x002D0005 gives 45. The value is unsigned,
  // so the shift brings in no sign bits.
  return static_cast<int>(record >> 16);
}

int64_t BagCkOpenCellView::Price(const std::vector<int64_t>& prices, int page_cells, int open, int target) {
  int64_t price = 0;
  for (int cell = open + 1; cell <= target; ++cell) {
    // The price list starts at the first cell after page_cells, and cells outside it add nothing.
    // With page_cells 40, open 42 and target 45, cells 43 to 45 are entries 3 to 5, which are
    // prices[2] to prices[4].
    const int entry = cell - page_cells;
    if (entry >= 1 && entry <= std::ssize(prices)) price += prices[entry - 1];
  }
  return price;
}

void BagCkOpenCellView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  prices_ = LoadPrices();
  keypad_.emplace().SetOkCallBack([this](int64_t number) {
    target_ = std::min(OpenCells() + static_cast<int>(number), MOST_CELLS);
    Show();
  });
  ui.OnClick("img9_open_num", [this] { OpenKeypad(); });
  ui.OnClick("btn_OK", [this] { OnClickOK(); });
  ui.OnClick("btn_cancel", [this] { Close(); });
  ui.OnClick("btn_recharge", [this] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Vip);
    Close();
  });
}

void BagCkOpenCellView::OnFlush(const FlushParams& param_list, int) {
  // Without a cell in the parameters the earlier target stays.
  if (const int* cell = param_list[CELL_ID_KEY].Find(CELL_ID)) target_ = std::clamp(*cell, 0, MOST_CELLS);
  Show();
}

void BagCkOpenCellView::Show() {
  const int open = OpenCells();
  ui.Text("lbl_open_num").setString(std::to_string(std::max(0, target_ - open)));
  const int64_t price = Price(prices_, BagData::Instance->StroagePageCount(), open, target_);
  XText& consume = ui.Text("lbl_consume");
  consume.setString(std::to_string(price));
  consume.setColor(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) < static_cast<double>(price)
                       ? COLOR3B::RED
                       : COLOR3B::GREEN);
}

void BagCkOpenCellView::OpenKeypad() {
  if (!keypad_ || keypad_->IsOpen()) return;
  keypad_->Open();
  keypad_->SetNum(std::max(0, target_ - OpenCells()));
  keypad_->SetMaxValue(std::max(0, MOST_CELLS - OpenCells()));
}

void BagCkOpenCellView::OnClickOK() {
  // Sends the new total, not the number of added cells. A target that is already open sends
  // nothing, and the window closes either way.
  if (target_ > OpenCells()) BagCtrl::SendStorageBuyCell(target_);
  Close();
}

void BagCkOpenCellView::ReleaseCallBack() {
  keypad_.reset();
}

}  // namespace ostrel
