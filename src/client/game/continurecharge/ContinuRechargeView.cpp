/*
 * Draws the window from two sources matched by position: the server config gives the amounts and
 * packages, the data object the state of the days. Opening sends a request; the answer comes back
 * through the controller as an "all" flush, which redraws the selected grade and the tab marks.
 * ShowGrade keeps the selection in cur_grade_, and the rows read it back through the controller,
 * both to find their config entry and to send a claim.
 */
#include "client/game/continurecharge/ContinuRechargeView.h"

#include <algorithm>
#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/continurecharge/ContinuRechargeCtrl.h"
#include "client/game/continurecharge/ContinuRechargeData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_continuation_recharge";
constexpr std::string_view TABLE = "activity/ContinueRechargeCfg";
constexpr double ROW_GAP = 3;
constexpr double TEXT_FONT = 18;
// Small enough that a grade's amount, "每日1000元宝", stays on its tab.
constexpr double TAB_TITLE_SIZE = 16;
constexpr double CELL_STEP = 76;
constexpr float CELL_SCALE = 0.8f;
constexpr double NUMBER_SPACING = -7;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Falls back to the first grade without a controller, so the lookups that subtract 1 still start
// at index 0.
int CurGrade() {
  return ContinuRechargeCtrl::Instance != nullptr ? ContinuRechargeCtrl::Instance->GetCurGrade() : 1;
}

std::vector<ContinuDayState> DayStates(int grade) {
  std::vector<ContinuDayState> rows;
  if (ContinuRechargeData::Instance == nullptr) return rows;
  // The server's states set the number of rows; the config only fills them in.
  for (const ContinueRechargeDrawType state : ContinuRechargeData::Instance->GetDrawdFlagByGrade(grade))
    rows.push_back({state});
  return rows;
}

}  // namespace

void RechargeAwardRender::CreateChild() {
  RenderOf::CreateChild();
  // The row copes with a layout that lacks a node: the parts looked up with Has are skipped.
  if (ui.Has("btn_draw_btn")) ui.OnClick("btn_draw_btn", [this] { OnClickDraw(); });
  if (ui.Has("img_amount")) {
    XImage& anchor = ui.Image("img_amount");
    amount_.emplace();
    amount_->Create(anchor.getPositionX(), anchor.getPositionY(), 0, 0, ResPath::GetContinuRecharge("num_"));
    amount_->SetGravity(NumberBarGravity::Center);
    amount_->SetSpace(NUMBER_SPACING);
    // The digits join the anchor's own parent, because the position copied from the anchor is
    // relative to that parent.
    anchor.getParent()->addChild(amount_->GetView());
  }
  awards_.Create(*GetView(), ui.FindPh("ph_recharge_item_list"),
                 {.count = AWARD_CELLS, .step = CELL_STEP, .scale = CELL_SCALE});
}

void RechargeAwardRender::OnFlush() {
  const ContinuDayState* day = Data();
  if (day == nullptr) return;
  // Grade and row both count from 1 while the config lists count from 0: row 3 of grade 2 reads
  // entry 1, condition 2.
  const Json grade = ContinuRechargeView::Config()["RechargeGuft"].At(static_cast<size_t>(CurGrade() - 1));
  const Json package = grade["condition"].At(static_cast<size_t>(GetIndex() - 1));
  if (amount_) amount_->SetNumber(grade["needYB"].AsInt64());
  if (ui.Has("img_day"))
    ui.Image("img_day").loadTexture(
        ResPath::GetContinuRecharge("num_" + std::to_string(package["needDay"].AsInt())));
  awards_.Show(package["awards"].Items());
  if (!ui.Has("btn_draw_btn")) return;
  XButton& draw = ui.Button("btn_draw_btn");
  // A row can be flushed again with another state, so what the last branch below hides or shows is
  // first put back.
  draw.setVisible(true);
  if (ui.Has("img_draw")) ui.Image("img_draw").setVisible(false);
  // Kept for OnClickDraw, which sends a claim only if the latest flush found the package
  // claimable.
  can_draw_ = day->state == ContinueRechargeDrawType::CanDraw;
  draw.setEnabled(can_draw_);
  glow_.Show(draw, can_draw_);
  if (day->state == ContinueRechargeDrawType::NotDraw) {
    draw.setTitleText(Language::Text("Common", "WEIDACHENG"));
  } else if (can_draw_) {
    draw.setTitleText(Language::Text("Common", "LingQuJiangLi"));
  } else {
    draw.setTitleText("");
    draw.setVisible(false);
    if (ui.Has("img_draw")) ui.Image("img_draw").setVisible(true);
  }
}

void RechargeAwardRender::OnClickDraw() const {
  if (!can_draw_ || Data() == nullptr) return;
  ContinuRechargeCtrl::OnCSReqContinuRechargeDraw(CurGrade(), GetIndex());
}

ContinuRechargeView::ContinuRechargeView() : XuiBaseView(ViewName::ContinuRechargeView) {
  texture_path_list = {"res/xui/continu_recharge.png", "res/xui/common.png", "res/xui/charge.png"};
  config_tab = {{"continu_recharge_ui_cfg", "layout_continuation_recharge"}};
  is_any_click_close = true;
}

ContinuRechargeView::~ContinuRechargeView() = default;

Json ContinuRechargeView::Config() {
  return ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetServerConfig(TABLE) : Json{};
}

int ContinuRechargeView::GradeCount() {
  return static_cast<int>(Config()["RechargeGuft"].Size());
}

void ContinuRechargeView::LoadCallBack(int, int loaded_times) {
  // Builds the widgets on the first load only; a repeated load would otherwise add them twice.
  if (loaded_times != 1 || !ui.Has(ROOT)) return;
  ui.OnClick(
      "btn_close", [this] { Close(); }, true);
  tabs_.emplace();
  tabs_->CreateWithNameList(
      ui.Layout("scroll_tab_list"), 0, 0, [this](int grade) { ShowGrade(grade); },
      Language::List("ContinueRecharge", "TabGroup"), false, {}, TAB_TITLE_SIZE);
  list_.emplace();
  ui.Layout(ROOT).addChild(list_->CreateView(ui.Ph("ph_total_recharge_award_list"),
                                             {.ui_config = ui.Ph("ph_alone_recharge_award_list")}));
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  // Draws what the data object already holds, so the window isn't blank until the server answers.
  ShowGrade(cur_grade_);
  RichTextUtil::ParseRichText(ui.Rich("rich_activ_tips"), Language::Text("ContinueRecharge", "AwardTips"),
                              TEXT_FONT);
  RichTextUtil::ParseRichText(ui.Rich("rich_award_tips"), Language::Text("ContinueRecharge", "ActivityTips"),
                              TEXT_FONT);
  const UiConfig place = ui.Ph("ph_show_item");
  show_cell_.emplace();
  show_cell_->SetIsShowEffect(true);
  show_cell_->SetPosition(place->x, place->y);
  ui.Layout(ROOT).addChild(show_cell_->GetView());
  if (const std::optional<CellItem> item = ToCellItem(AnyValue(Config()["ItemShow"])))
    show_cell_->SetData(*item);
}

// Takes the largest needDay among the packages that are claimable or already past that state. With
// needDay 1, 3 and 7 and only the first two reached, the result is 3. The loop ends at the shorter
// list, so states without a config entry are ignored, and no states at all give 0.
int ContinuRechargeView::RechargedDays(int grade) {
  const Json packages = Config()["RechargeGuft"].At(static_cast<size_t>(grade - 1))["condition"];
  const std::vector<ContinuDayState> states = DayStates(grade);
  int days = 0;
  for (size_t k = 0; k < states.size() && k < packages.Size(); ++k) {
    if (states[k].state != ContinueRechargeDrawType::NotDraw)
      days = std::max(days, packages.At(k)["needDay"].AsInt());
  }
  return days;
}

void ContinuRechargeView::ShowGrade(int grade) {
  // Stored before the list check, so the choice holds even when there is nothing to draw it on.
  cur_grade_ = grade;
  if (!list_) return;
  list_->SetDataList(DayStates(grade));
  // Flushes come through here too, so a server update also scrolls the list back to its first row.
  list_->JumpToTop();
  ShowRechargeCount();
}

// The label counts days ("已连续充值：N天"), so it shows the days of the selected grade, not the ingots.
void ContinuRechargeView::ShowRechargeCount() {
  if (!ui.Has("rich_charge")) return;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_charge"),
      Language::Format("ContinueRecharge", "RechargeCount", RechargedDays(cur_grade_)), TEXT_FONT);
}

void ContinuRechargeView::OpenCallBack() {
  ContinuRechargeCtrl::OnCSReqContinuRechargeInfo();
  PlayOpenCloseSound();
}

void ContinuRechargeView::OnFlush(const FlushParams& param_list, int) {
  if (!param_list.Has("all") || !ui.Has(ROOT)) return;
  ShowGrade(cur_grade_);
  if (tabs_ && ContinuRechargeData::Instance != nullptr) {
    for (int grade = 1; grade <= GradeCount(); ++grade) {
      // Set for true and false alike, so claiming a grade's last open package also clears its
      // mark.
      tabs_->SetRemindByIndex(grade, ContinuRechargeData::Instance->GetCanDrawAwardByGrade(grade),
                              {.path = ResPath::GetCommon("remind_bg_1"), .x = 90, .y = 33});
    }
  }
}

void ContinuRechargeView::UpdateTimeLab(double seconds) {
  // At zero the last text simply stays; the controller closes the window at that point.
  if (seconds <= 0 || !ui.Has("rich_time")) return;
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_time"),
      Language::Format("ContinueRecharge", "RemainTime", left.day, left.hour, left.min, left.s), TEXT_FONT);
}

void ContinuRechargeView::CloseCallBack() {
  PlayOpenCloseSound();
}

void ContinuRechargeView::ReleaseCallBack() {
  // The widgets go with the released layout, and the grade returns to 1 so that the next build
  // starts at the first one.
  list_.reset();
  tabs_.reset();
  show_cell_.reset();
  cur_grade_ = 1;
}

}  // namespace ostrel
