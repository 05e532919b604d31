/*
 * Runs the online time page: a clock, a row of chests and the weekly gold. Build creates the
 * chests from the data's draw list, Show asks the server for fresh figures, and Refresh repaints
 * everything and restarts a one-second timer. Each timer step calls UpdateOnlineTime, which
 * redraws the clock and only the chests reported as changed. The timer works through view_, which
 * Build sets and Release clears.
 */
#include "client/game/welfare/OnlineRewardPage.h"

#include "client/config/Language.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_online_reward";
constexpr double STEP_SECONDS = 1;

}  // namespace

std::string OnlineRewardPage::OnlineClock(int64_t seconds) {
  // Negative times count as zero, and 3725 seconds give "1:2:5".
  seconds = std::max<int64_t>(seconds, 0);
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
         std::to_string(seconds % 60);
}

void OnlineRewardPage::Build(WelfareView& view) {
  // The data must exist already, because the number of chests is taken from it here.
  if (built_ || !view.ui.Has(PAGE) || WelfareData::Instance == nullptr) return;
  built_ = true;
  view_ = &view;
  const std::vector<OnlineDraw>& draws = WelfareData::Instance->GetOnlineRewardInfo().draw_data;
  const UiConfig area = view.ui.Ph("ph_chest_area");
  for (size_t chest = 0; chest < draws.size() && chest < CHESTS; ++chest) {
    auto& render = chests_.emplace_back(std::make_unique<OnlineDrawRender>());
    render->SetUiConfig(view.ui.Ph("ph_online_draw"), true);
    render->SetAnchorPoint(0.5, 0.5);
    // Each chest sits in the middle of one of CHESTS equal slots: in an area 400 wide the centres
    // are at 50, 150, 250 and 350. The slots do not widen when there are fewer chests.
    render->SetPosition(area->x + area->w * static_cast<double>(2 * chest + 1) / (2 * CHESTS),
                        area->y + area->h / 2);
    view.ui.Layout(PAGE).addChild(render->GetView());
  }
  view.ui.OnClick("btn_week_gift", [] { WelfareCtrl::GetOnlineWeekGift(); });
  view.ui.OnClick("btn_online_help", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Welfare", "OnlineDetail"),
                                    Language::Text("Welfare", "OnlineTitle"));
  });
}

void OnlineRewardPage::Show(WelfareView&) {
  WelfareCtrl::OnlineRewardInfoReq();
}

void OnlineRewardPage::Refresh(WelfareView&, const FlushParams& params) {
  if (!built_ || !params.Has(FLUSH_ALL) || WelfareData::Instance == nullptr) return;
  // The old timer is dropped first, so repeated refreshes never leave two of them running.
  timer_.Reset();
  const std::vector<OnlineDraw>& draws = WelfareData::Instance->GetOnlineRewardInfo().draw_data;
  // The bound is the shorter of the two lists, as the data may have changed in length since Build.
  for (size_t chest = 0; chest < chests_.size() && chest < draws.size(); ++chest)
    chests_[chest]->SetData(AnyValue(draws[chest]));
  // Called directly as well, so that the clock is right at once and not only after the timer's
  // first step. It also keeps the clock correct when there is no timer to join.
  UpdateOnlineTime();
  if (GlobalTimerQuest != nullptr)
    timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateOnlineTime(); }, STEP_SECONDS);
  ShowGoldInfo();
}

void OnlineRewardPage::UpdateOnlineTime() {
  if (!built_ || view_ == nullptr || WelfareData::Instance == nullptr) return;
  // This call comes first because it both gives the time to show and names the chests to redraw.
  const OnlineTime now = WelfareData::Instance->FlushOnlineTime();
  view_->ui.Text("lbl_online_time").setString(OnlineClock(now.seconds));
  const std::vector<OnlineDraw>& draws = WelfareData::Instance->GetOnlineRewardInfo().draw_data;
  for (const int index : now.updated) {
    // Chest indices start at 1. An index of 0 wraps to a huge unsigned value, which the bounds
    // check below rejects.
    const auto chest = static_cast<size_t>(index) - 1;
    if (chest < chests_.size() && chest < draws.size()) chests_[chest]->SetData(AnyValue(draws[chest]));
  }
}

void OnlineRewardPage::ShowGoldInfo() {
  // Refresh has already checked the data and built_, so neither the instance nor view_ is tested
  // again here.
  const OnlineRewardInfo& info = WelfareData::Instance->GetOnlineRewardInfo();
  view_->ui.Text("lbl_last_gold").setString(std::to_string(info.last_gold_count));
  view_->ui.Text("lbl_now_gold").setString(std::to_string(info.now_gold_count));
  view_->ui.Button("btn_week_gift").setEnabled(info.isGetLastGold == 1);
  // The glow follows the same condition as the enabled state, so it marks the button only while it
  // can be pressed.
  week_glow_.Show(view_->ui.Button("btn_week_gift"), info.isGetLastGold == 1);
}

void OnlineRewardPage::Release() {
  // The timer goes before the chests and the view pointer that its step uses.
  timer_.Reset();
  week_glow_.Reset();
  chests_.clear();
  view_ = nullptr;
  built_ = false;
}

}  // namespace ostrel
