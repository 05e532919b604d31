/*
 * Builds the first-recharge window's cells, buttons and weapon when its layout is first loaded,
 * then redraws the rewards and the button choice at each flush. The flush works from
 * ChargeFirstData alone, so a push has to be stored before the window is flushed. It also sets
 * claim_inert_, which the claim click checks before it sends a request. The release callback drops
 * what the load callback made.
 */
#include "client/game/chargefirst/ChargeFirstView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/CommonAction.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_charge_first";
constexpr float CELL_SCALE = 0.9f;
constexpr double WEAPON_JUMP = 10;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

ChargeFirstView::ChargeFirstView() : XuiBaseView(ViewName::ChargeFirst) {
  texture_path_list = {"res/xui/charge.png"};
  config_tab = {{"charge_ui_cfg", "layout_charge_first"}};
  is_any_click_close = true;
}

ChargeFirstView::~ChargeFirstView() = default;

// Null means either an index outside 0 to 5 or a slot whose placeholder the layout lacks.
const BaseCell* ChargeFirstView::GetCell(int index) const {
  return index >= 0 && index < CELL_COUNT ? cells_[static_cast<size_t>(index)].get() : nullptr;
}

void ChargeFirstView::LoadCallBack(int, int loaded_times) {
  // Handlers and cells belong to the first load; running this again would add a second set of
  // cells to the layout.
  if (loaded_times != 1 || !ui.Has(ROOT)) return;
  ui.OnClick(
      "btn_jump", [] { ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge); }, true);
  ui.OnClick(
      "btn_getReward", [this] { OnClickGetReward(); }, true);
  ui.OnClick(
      "btn_close", [this] { Close(); }, true);
  // Both buttons stay hidden until OnFlush knows which one fits the flag.
  ui.Button("btn_jump").setVisible(false);
  ui.Button("btn_getReward").setVisible(false);
  // Placeholders count from 1 and the array from 0: ph_cell1 fills cells_[0]. A missing
  // placeholder leaves its slot null, so every user of cells_ must test for that.
  for (int i = 1; i <= CELL_COUNT; ++i) {
    const UiConfig place = ui.FindPh("ph_cell" + std::to_string(i));
    if (!place) continue;
    auto cell = std::make_shared<BaseCell>();
    cell->SetIsShowEffect(true);
    cell->SetPosition(place->x, place->y);
    cell->GetView()->setScale(CELL_SCALE);
    ui.Layout(ROOT).addChild(cell->GetView());
    cells_[static_cast<size_t>(i - 1)] = std::move(cell);
  }
  CreateWeaponPreview();
}

void ChargeFirstView::CreateWeaponPreview() {
  const UiConfig place = ui.FindPh("ph_wuqi");
  // Without a data instance the id is 0, which takes the same early exit as a profession without a
  // weapon.
  const int res_id = ChargeFirstData::Instance != nullptr ? ChargeFirstData::Instance->GetWuqiResId() : 0;
  // A profession value without a weapon of its own has no sheet to show.
  if (!place || res_id == 0) return;
  const ResPath::AnimPath anim = ResPath::GetWuqiBigAnimPath(res_id, SceneObjState::Stand, GameMath::DirDown);
  weapon_ = RenderUnit::CreateAnimSprite(anim.path, anim.name);
  weapon_->setPosition({place->x, place->y});
  ui.Layout(ROOT).addChild(weapon_);
  CommonAction::ShowJumpAction(*weapon_, WEAPON_JUMP);
}

void ChargeFirstView::OpenCallBack() {
  PlayOpenCloseSound();
  // The mark must be cleared before the reminder runs, because its callback reads the mark; the
  // other way round the highlight would stay.
  if (ChargeFirstData::Instance != nullptr) ChargeFirstData::Instance->SetIsFirstLogin(0);
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::ChargeFirstLoginmind);
}

void ChargeFirstView::ShowIndexCallBack(int) {
  Flush();
}

void ChargeFirstView::OnFlush(const FlushParams&, int) {
  if (!ui.Has(ROOT) || ChargeFirstData::Instance == nullptr) return;
  const ChargeFirstData& data = *ChargeFirstData::Instance;
  const std::vector<CellItem> rewards = data.GetFirstChargeRewardData();
  // Four rewards fill cells 0 to 3 and clear 4 and 5, so nothing of an earlier flush remains.
  // Rewards past the sixth have no cell.
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k]) continue;
    if (k < rewards.size()) {
      cells_[k]->SetData(rewards[k]);
    } else {
      cells_[k]->ClearData();
    }
  }
  XButton& jump = ui.Button("btn_jump");
  XButton& claim = ui.Button("btn_getReward");
  jump.setVisible(false);
  claim.setVisible(false);
  // As long as the server has sent no flag, the role is treated as not having recharged and gets
  // the jump button.
  const int tag = data.GetFirstChargeTag().value_or(ChargeFirstData::NOT_CHARGED);
  // Reset on each flush, so the button answers again if the flag goes back to 1.
  claim_inert_ = false;
  if (tag == ChargeFirstData::NOT_CHARGED) {
    jump.setVisible(true);
  } else if (tag == ChargeFirstData::CAN_CLAIM) {
    claim.setVisible(true);
  } else {
    // Any flag other than 0 and 1 shows a claim button that does not answer; of these, 2 also
    // closes the window.
    claim.setVisible(true);
    claim_inert_ = true;
    if (tag == ChargeFirstData::CLAIMED) Close();
  }
}

void ChargeFirstView::CloseCallBack() {
  PlayOpenCloseSound();
}

// The next load fills the slots again, and claim_inert_ starts out as in a new window.
void ChargeFirstView::ReleaseCallBack() {
  for (auto& cell : cells_) cell.reset();
  weapon_.reset();
  claim_inert_ = false;
}

void ChargeFirstView::OnClickGetReward() const {
  if (claim_inert_) return;
  ChargeFirstCtrl::SendGetFirstChargeGiftReq();
}

}  // namespace ostrel
