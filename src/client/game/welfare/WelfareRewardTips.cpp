/*
 * Fills up to three reward cells in one popup, and leads to the recharge window from another.
 * SetViewData stores the record before opening, LoadCallBack makes the cells and Draw puts the
 * rewards in them. ReleaseCallBack drops both the cells and the record.
 */
#include "client/game/welfare/WelfareRewardTips.h"

#include <string>

#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

WelfareRewardTips::WelfareRewardTips() {
  config_tab = {{"welfare_ui_cfg", "layout_reward_tips", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

void WelfareRewardTips::SetViewData(WelfareTips tips) {
  tips_ = std::move(tips);
  // A popup already on screen is redrawn here with the new record; a closed one is drawn from
  // ShowIndexCallBack.
  if (IsOpen()) Draw();
  Open();
}

const BaseCell* WelfareRewardTips::GetCell(int position) const {
  if (position < 1 || position > CELLS) return nullptr;
  const auto& cell = cells_[static_cast<size_t>(position) - 1];
  return cell ? &*cell : nullptr;
}

void WelfareRewardTips::LoadCallBack(int, int) {
  for (int position = 1; position <= CELLS; ++position) {
    const std::string name = "ph_cell_" + std::to_string(position);
    const UiConfig place = ui.FindPh(name);
    // A missing placeholder leaves its slot empty, which is why Draw and GetCell test the slot
    // first.
    if (!place) continue;
    BaseCell& cell = cells_[static_cast<size_t>(position) - 1].emplace();
    cell.SetPosition(place->x, place->y);
    ui.Layout("layout_reward_tips").addChild(cell.GetView());
  }
}

void WelfareRewardTips::ShowIndexCallBack(int) {
  Draw();
}

void WelfareRewardTips::Draw() {
  for (size_t cell = 0; cell < cells_.size(); ++cell) {
    if (!cells_[cell]) continue;
    // A currency or other reward kind shows as its virtual item (ToCellItem reads the row's type).
    if (cell < tips_.item_data.Size()) {
      cells_[cell]->SetData(AnyValue(tips_.item_data.At(cell)));
    } else {
      // Clears what a longer record left behind: after three rewards, a record of one empties the
      // second and third cells.
      cells_[cell]->ClearData();
    }
  }
}

void WelfareRewardTips::ReleaseCallBack() {
  for (auto& cell : cells_) cell.reset();
  tips_ = {};
}

FinancingConfirmView::FinancingConfirmView() : XuiBaseView("ck_buy_financing") {
  config_tab = {{"welfare_ui_cfg", "layout_ck_buy_financing", {0}}};
  // Its only button pays; a tap outside declines.
  is_modal = is_any_click_close = true;
}

void FinancingConfirmView::LoadCallBack(int, int) {
  ui.OnClick("btn_financing_ok", [this] {
    Close();
    // Without a ViewManager the tap just closes the popup.
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Recharge);
  });
}

}  // namespace ostrel
