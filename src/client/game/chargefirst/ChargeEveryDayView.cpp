/*
 * Shows the daily recharge window and handles the button of each grade. LoadCallBack creates the
 * list once, and Rebuild refills it and the line with today's recharge, both after loading and on
 * a full flush. Each row compares its own amount with the recharge held in ChargeFirstData, and
 * that state decides its button, glow, title and what a tap does. Nothing changes locally on a
 * claim: the row turns to claimed when the data says so and the window is flushed.
 */
#include "client/game/chargefirst/ChargeEveryDayView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_charge_day";
constexpr double ROW_GAP = 3;
constexpr double DIGIT_HEIGHT = 22;
constexpr double TODAY_FONT = 14;
constexpr float CELL_SCALE = 0.7f;
constexpr double CELL_STEP = 62;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Without the data object today's recharge counts as zero.
int64_t Charged() {
  return ChargeFirstData::Instance != nullptr ? ChargeFirstData::Instance->GetEveryDayChargeCount() : 0;
}

}  // namespace

int AwardInfoListRender::StateOf(const DailyChargeRow& row, int64_t charged) {
  // The amount is tested before the claim state, which counts only for a reached grade. For a
  // grade of 100, a recharge of 99 is SHORT; at 100 it is CLAIMABLE with state 0 and CLAIMED with
  // any other state.
  if (charged < row.yb) return SHORT;
  return row.state == 0 ? CLAIMABLE : CLAIMED;
}

int AwardInfoListRender::getState() const {
  const DailyChargeRow* row = Data();
  return row != nullptr ? StateOf(*row, Charged()) : SHORT;
}

void AwardInfoListRender::CreateChild() {
  RenderOf::CreateChild();
  if (ui.Has("btn_draw")) ui.OnClick("btn_draw", [this] { OnClickDraw(); });
  if (ui.Has("img_bg")) {
    // The amount ends where its label begins, so the two read as one across the row's amount field.
    XImage& label = ui.Image("img_bg");
    const double label_left = label.getPositionX() - label.getContentSize().width / 2;
    amount_.emplace();
    // The bar has no width and right gravity, so its digits grow leftwards from the label's left
    // edge: a label centred at 200 and 60 wide puts their end at 170. Half the digit height is
    // taken off to centre them on the label.
    amount_->Create(label_left, label.getPositionY() - DIGIT_HEIGHT / 2, 0, 0,
                    ResPath::GetCharge("num_day_charge_"));
    amount_->SetGravity(NumberBarGravity::Right);
    amount_->SetSpace(0);
    // The position was computed from the label's own, so the bar has to share the label's parent.
    label.getParent()->addChild(amount_->GetView());
  }
  awards_.Create(*GetView(), ui.FindPh("ph_award_item_list"),
                 {.count = AWARD_CELLS, .step = CELL_STEP, .scale = CELL_SCALE});
}

void AwardInfoListRender::OnFlush() {
  const DailyChargeRow* row = Data();
  if (row == nullptr) return;
  if (amount_) amount_->SetNumber(row->yb);
  const int state = getState();
  if (ui.Has("btn_draw")) {
    XButton& draw = ui.Button("btn_draw");
    draw.setVisible(state != CLAIMED);
    glow_.Show(draw, state == CLAIMABLE);
    // A grade today's recharge has not reached says so; its tap offers the recharge instead of a claim.
    if (!claim_title_) claim_title_ = draw.getTitleText();
    // The layout's title is saved before the first overwrite; without it a row once drawn as SHORT
    // could not get its claim title back when the grade is reached.
    draw.setTitleText(state == SHORT ? Language::Text("Common", "WEIDACHENG") : *claim_title_);
  }
  if (ui.Has("img_already_draw")) ui.Image("img_already_draw").setVisible(state == CLAIMED);
  const std::vector<Json> awards =
      CommonFunc::ChangeDataListByParam(row->awards, {.by_job = true, .by_sex = true, .as_money = true});
  awards_.Show(awards);
}

void AwardInfoListRender::OnClickDraw() const {
  const DailyChargeRow* row = Data();
  if (row == nullptr) return;
  // The state is worked out again at the tap, so it follows the data of that moment and not the
  // last drawing. A claimed grade falls through both branches and does nothing.
  const int state = getState();
  if (state == CLAIMABLE) {
    ChargeFirstCtrl::EveryDayChargeDrawAwardReq(row->index);
  } else if (state == SHORT) {
    CommonFunc::OpenChargeView();
  }
}

ChargeEveryDayView::ChargeEveryDayView() : XuiBaseView(ViewName::ChargeEveryDay) {
  texture_path_list = {"res/xui/charge.png", "res/xui/common.png"};
  config_tab = {{"charge_ui_cfg", "layout_charge_day"}};
  is_any_click_close = true;
}

ChargeEveryDayView::~ChargeEveryDayView() = default;

void ChargeEveryDayView::LoadCallBack(int, int loaded_times) {
  // Only the first load builds the list; later calls would otherwise replace it and add a second
  // view to the layout.
  if (loaded_times != 1 || !ui.Has(ROOT)) return;
  ui.OnClick(
      "btn_close", [this] { Close(); }, true);
  list_.emplace();
  ui.Layout(ROOT).addChild(
      list_->CreateView(ui.Ph("ph_total_award_list"), {.ui_config = ui.Ph("ph_alone_award_list")}));
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  // Fills the window at once, without waiting for a flush.
  Rebuild();
}

void ChargeEveryDayView::OpenCallBack() {
  PlayOpenCloseSound();
}

void ChargeEveryDayView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Has(FLUSH_ALL)) Rebuild();
}

void ChargeEveryDayView::Rebuild() {
  // A flush may arrive before the list is made or after it is released; it is then ignored.
  if (!list_ || !ui.Has(ROOT) || ChargeFirstData::Instance == nullptr) return;
  list_->SetDataList(ChargeFirstData::Instance->GetEveryDayChargeGradeConfig());
  // Every full flush scrolls back to the first grade, including one that follows a claim further
  // down.
  list_->JumpToTop();
  RichTextUtil::ParseRichText(ui.Rich("rich_today_charge_nam"),
                              Language::Format("OpenServiceAcitivity", "EventChargeNumLab", Charged()),
                              TODAY_FONT);
}

void ChargeEveryDayView::CloseCallBack() {
  PlayOpenCloseSound();
}

void ChargeEveryDayView::ReleaseCallBack() {
  // With the list gone Rebuild does nothing until the next first load makes another.
  list_.reset();
}

}  // namespace ostrel
