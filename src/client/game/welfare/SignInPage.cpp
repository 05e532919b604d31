/*
 * Shows the sign-in month as a grid and acts on taps. Build prepares the month number, and each
 * full Refresh brings the calendar up to date, lays out the grid if the number of days changed,
 * and fills it. Taps reach OnClickDay through the grid's select callback, and a sign request goes
 * to WelfareCtrl. No state is changed here on a tap; the page changes when new data is flushed to
 * it.
 */
#include "client/game/welfare/SignInPage.h"

#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_daily_sign_in";
constexpr int GRID_ZORDER = 10;
constexpr double MONTH_DIGIT_GAP = -5;
constexpr double MONTH_DIGIT_HEIGHT = 28;  // Of the month digits' pictures, centred on their badge.

}  // namespace

void SignInPage::Build(WelfareView& view) {
  if (built_ || !view.ui.Has(PAGE)) return;
  built_ = true;
  laid_days_ = 0;
  if (view.ui.Has("img_month_bg")) {
    XImage& badge = view.ui.Image("img_month_bg");
    const Size size = badge.getContentSize();
    month_digits_.emplace();
    // Half the leftover height goes above the digits: a badge 40 high puts them at 6.
    month_digits_->Create(0, (size.height - MONTH_DIGIT_HEIGHT) / 2, size.width, MONTH_DIGIT_HEIGHT,
                          ResPath::GetWelfare("month_"));
    month_digits_->SetGravity(NumberBarGravity::Center);
    month_digits_->SetSpace(MONTH_DIGIT_GAP);
    badge.addChild(month_digits_->GetView());
  }
}

void SignInPage::LayOut(WelfareView& view, int days) {
  // A month of the same length keeps its grid, and only the data is replaced.
  if (grid_ && laid_days_ == days) return;
  if (grid_) {
    // The old grid's node is taken off the page before its owner goes, so that two grids never
    // overlap.
    if (const auto& old = grid_->GetView()) old->removeFromParent();
    grid_.reset();
  }
  laid_days_ = days;
  const UiConfig area = view.ui.Ph("ph_sign_in_list");
  auto& grid = grid_.emplace();
  const auto node = grid.CreateCells({.cell_count = days,
                                      .col = COLUMNS,
                                      .row = Rows(days),
                                      .w = area->w,
                                      .h = area->h,
                                      .ui_config = view.ui.Ph("ph_sign_in_render")});
  // Leaving grid_ empty makes the next refresh try again, even for the same number of days.
  if (!node) return grid_.reset();
  node->setAnchorPoint(0, 0);
  node->setPosition(area->x, area->y);
  view.ui.Layout(PAGE).addChild(node, GRID_ZORDER);
  grid.SetSelectCallBack([this](SignInRender& cell) {
    if (const SignInDay* day = cell.Data()) OnClickDay(*day);
  });
}

void SignInPage::Refresh(WelfareView& view, const FlushParams& params) {
  if (!built_ || !params.Has(FLUSH_ALL) || WelfareData::Instance == nullptr) return;
  // This must run before the data is read, since it may rebuild the calendar the grid is about to
  // show.
  WelfareCtrl::RebuildCalendarOnServerClock();
  const SignInData& data = WelfareData::Instance->GetSignInData();
  LayOut(view, static_cast<int>(data.day_datas.size()));
  if (grid_) grid_->SetDataList(data.day_datas);
  if (month_digits_) month_digits_->SetNumber(data.cur_month);
  if (view.ui.Has("leaveCount")) {
    // The number shown is what is left of the allowance, the same difference that OnClickDay
    // tests.
    view.ui.Text("leaveCount")
        .setString(
            Language::Format("Welfare", "LeaveCount", WelfareData::getHasBackCount() - data.backCount));
  }
}

void SignInPage::OnClickDay(const SignInDay& day) {
  switch (day.status) {
    case SIGN_IN:
      WelfareCtrl::EveryDaySignReq(day.day);
      break;
    // A signed day and one still to come send nothing; a tap just shows the item's tip.
    case ALREADYGET:
    case WAIT:
      if (TipsCtrl::Instance != nullptr)
        TipsCtrl::Instance->OpenItem(day.itemvo, ItemTipFrom::FROM_NORMAL, {});
      break;
    case BACK: {
      const int remaining = WelfareData::getHasBackCount() -
                            (WelfareData::Instance ? WelfareData::Instance->GetSignInData().backCount : 0);
      // With an allowance of 3 and 2 used, 1 remains and the request goes out directly. With all 3
      // used, the confirm comes first.
      if (remaining > 0) return WelfareCtrl::EveryDaySignReq(day.day);
      // The confirm is created on first need and kept until Release, so later make-ups reuse the
      // same one.
      if (!alert_) {
        alert_.emplace();
        alert_->SetShowCheckBox(true);
        alert_->SetCheckBoxText(Language::Text("Common", "DontTip"));
      }
      alert_->SetLableString(Language::Format("Welfare", "GoldFindBack", WelfareData::GetSignInFindCost()));
      alert_->SetOkString(Language::Text("Common", "Confirm"));
      alert_->SetCancelString(Language::Text("Common", "Cancel"));
      // The day's number is copied into the callback, because the day passed in by reference may
      // be gone when the player confirms.
      alert_->SetOkFunc([sign_day = day.day] { WelfareCtrl::EveryDaySignReq(sign_day); });
      alert_->Open();
      break;
    }
    default:
      break;
  }
}

void SignInPage::Release() {
  grid_.reset();
  month_digits_.reset();
  alert_.reset();
  built_ = false;
  // Zeroed together with grid_, so that the next LayOut starts from nothing.
  laid_days_ = 0;
}

}  // namespace ostrel
