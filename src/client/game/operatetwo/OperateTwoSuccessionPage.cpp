/*
 * Shows the continuous recharge by grade. Make builds the grade strip and the day list once, and
 * FillDays turns the selected grade's flags into rows; Init, Flush and a tap on a tab all go
 * through FillDays. Each row carries its grade, day and flag, which is enough to draw itself and
 * to send its claim. Red dots and the recharge counter are updated by Flush alone.
 */
#include "client/game/operatetwo/OperateTwoSuccessionPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/game/operatetwo/OperateTwoClaimPages.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 3;
constexpr double NEED_DIGIT_SPACE = -7;
constexpr double COUNT_FONT = 18;
constexpr double GRADE_REMIND_X = 90;
constexpr double GRADE_REMIND_Y = 33;
constexpr int ABOVE = 10;
// The first grade tab's centre in its scroll node.
constexpr double GRADE_TAB_X = 60;
constexpr double GRADE_TAB_Y = 25;

// The row class has a Data() of its own that returns its SuccessionDay, so the row's methods name
// OperateActTwoData::Instance in full.
OperateActTwoData* Data() {
  return OperateActTwoData::Instance;
}

}  // namespace

// The header only declares ClaimButtonLook, and its unique_ptr needs the full type to create and
// destroy it, so both functions are defined here.
SuccessionRechargeRender::SuccessionRechargeRender() : look_(std::make_unique<ClaimButtonLook>()) {}
SuccessionRechargeRender::~SuccessionRechargeRender() = default;

void SuccessionRechargeRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig ph = ui.Ph("ph_need_recharge");
  // The number bar is placed by its centre: x 10 with width 80 gives 50.
  need_ = MakeCentredNumberBar(*GetView(), Vec2{ph->x + ph->w / 2, ph->y + ph->h / 2},
                               ResPath::GetContinuRecharge("num_"));
  need_->SetSpace(NEED_DIGIT_SPACE);
  ui.OnClick("btn_succession_draw", [this] {
    // Read at the click, not when the handler is made, so a row that has been given another day
    // claims the one it shows now.
    const SuccessionDay* day = Data();
    if (day == nullptr || OperateActTwoData::Instance == nullptr) return;
    if (day->grade < 1) return;  // No grade selected.
    OperateActTwoCtrl::CSReqOperateTwo(OperateActTwoData::Instance->GetOperateCfg().ConRechargeType,
                                       day->grade, day->day);
  });
}

void SuccessionRechargeRender::OnFlush() {
  const SuccessionDay* day = Data();
  if (day == nullptr || OperateActTwoData::Instance == nullptr) return;
  const auto& grades = OperateActTwoData::Instance->GetSuccessionRechargeCfg();
  // Only the last digit picks the picture: day 3 loads num_3 and day 10 loads num_0.
  ui.Image("img_day").loadTexture(ResPath::GetContinuRecharge("num_" + std::to_string(day->day % 10)));
  std::vector<Json> awards;
  // Grade 2, day 3 reads the amount from grades[1] and the rewards from awards[2]. A grade or day
  // outside the tables leaves the rewards empty, and passing on that empty list replaces those of
  // the row's former day.
  if (day->grade >= 1 && day->grade <= std::ssize(grades)) {
    need_->SetNumber(grades[static_cast<size_t>(day->grade - 1)].needRecharge);
    const auto& days = grades[static_cast<size_t>(day->grade - 1)].awards;
    if (day->day >= 1 && day->day <= std::ssize(days)) awards = days[static_cast<size_t>(day->day - 1)];
  }
  if (!awards_) awards_.emplace().Create(*GetView(), ui.Ph("ph_award_cells"), 4);
  awards_->SetAwards(awards);
  XButton& button = ui.Button("btn_succession_draw");
  XImage& stamp = ui.Image("img_succession_draw");
  // Both are put back first, because a row that last showed a claimed day has its button hidden
  // and its stamp visible.
  stamp.setVisible(false);
  button.setVisible(true);
  // Flag 0 is a day not yet reached and 1 a reward ready to claim; any other value counts as
  // claimed.
  if (day->flag == 0) {
    look_->Apply(ui, "btn_succession_draw", Language::Text("Common", "WEIDACHENG"), false, false);
  } else if (day->flag == 1) {
    look_->Apply(ui, "btn_succession_draw", Language::Text("Common", "LingQuJiangLi"), true, true);
  } else {
    // Applied although the button is hidden next, so that both switches turned on by flag 1 are
    // off again.
    look_->Apply(ui, "btn_succession_draw", "", false, false);
    button.setVisible(false);
    stamp.setVisible(true);
  }
}

// Sets up the widgets and the rows only; the dots and the counter wait for the first Flush.
void OperateTwoSuccessionPage::Init(const UiNodes& ui) {
  Make(ui);
  FillDays();
}

void OperateTwoSuccessionPage::Make(const UiNodes& ui) {
  if (list_ || Data() == nullptr || !ui.Has("layout_succession_recharge")) return;
  if (auto* scroll = ui.Find<XScrollView>("scroll_succession_recharge_tab_list")) {
    grades_.emplace();
    grades_->space_interval_H = 0;
    // FillDays returns while list_ is empty, so a selection reported during the strip's creation,
    // before the list exists, does nothing.
    grades_->CreateWithNameList(
        *scroll, GRADE_TAB_X, GRADE_TAB_Y, [this](int) { FillDays(); },
        Language::List("OperateActTwo", "SuccessionRechargeTab"), false, ResPath::GetCommon("097"));
  }
  const UiConfig place = ui.Ph("ph_succession_total_recharge_award_list");
  if (!place) return;
  list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                         {.ui_config = ui.Ph("ph_succession_recharge_award_list")});
  list_->SetItemsInterval(ROW_GAP);
  ui.Layout("layout_succession_recharge").addChild(list_->GetView(), ABOVE);
}

int OperateTwoSuccessionPage::SelectedGrade() const {
  return grades_ ? grades_->GetCurSelectIndex() : 0;
}

// The flag's position gives the day: flags {2, 1, 0} make day 1 claimed, day 2 ready and day 3 not
// reached. Without a strip the grade asked for is 0.
void OperateTwoSuccessionPage::FillDays() {
  if (!list_ || Data() == nullptr) return;
  const int grade = SelectedGrade();
  std::vector<SuccessionDay> days;
  const std::vector<uint8_t> flags = Data()->GetRechargetDrawList(grade);
  for (size_t i = 0; i < flags.size(); ++i)
    days.push_back({.grade = grade, .day = static_cast<int>(i) + 1, .flag = flags[i]});
  list_->SetDataList(days);
}

void OperateTwoSuccessionPage::Flush(const UiNodes& ui) {
  // Does nothing once the list exists; it serves a page whose Init ran before the data or the
  // layout was there.
  Make(ui);
  if (!list_ || Data() == nullptr) return;
  if (grades_) {
    // Tabs count from 1 like the grades. Each dot is set on or off at every refresh, so a dot goes
    // away once its grade has nothing left to draw.
    for (int grade = 1; grade <= std::ssize(Data()->GetSuccessionRechargeCfg()); ++grade) {
      grades_->SetRemindByIndex(
          grade, Data()->IsRechargetDraw(grade),
          {.path = ResPath::GetCommon("remind_bg_1"), .x = GRADE_REMIND_X, .y = GRADE_REMIND_Y});
    }
  }
  FillDays();
  // A refresh starts the list at the first day again; a tap on a tab runs FillDays without this
  // call.
  list_->JumpToTop();
  RichTextUtil::ParseRichText(
      ui.Rich("rich_succession_recharge_charge"),
      Language::Format("ContinueRecharge", "RechargeCount", Data()->GetSuccessionRechargeCount()),
      COUNT_FONT);
}

// Make goes by list_, so clearing it is what allows the strip and the list to be built for the
// next window.
void OperateTwoSuccessionPage::Release() {
  grades_.reset();
  list_.reset();
}

}  // namespace ostrel
