/*
 * Draws the world boss ranking, the player's own result and the remaining time from FubenData, in
 * place of the main screen's tracker. OpenView hides the tracker and CloseAndSetVisible brings it
 * back, so the two belong together. Every flush goes through OnFlushData, which fills the widgets
 * and starts a one-second countdown when time is left. Each tick works the time out again from the
 * store, and ShowTimeLeft ends the countdown once it has run out.
 */
#include "client/game/worldboss/WorldBossLeftView.h"

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/gameui/popups/DescTip.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr int SHEN_WEI_HUAN_JING =
    2;  // The common left panel's view type whose leave button this one shares.
constexpr int LEAVE_BUTTON = 1;
constexpr int PANEL_LAYER = -3;

const FubenData* Store() {
  return FubenData::Instance;
}

void SetTrackerShown(bool shown) {
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->SetFubenShieldVisible(shown);
}

}  // namespace

void WorldBossRankItem::OnFlush() {
  const FubenData::WorldBossRankRow* row = Data();
  // Without a row the texts stay as they were.
  if (row == nullptr) return;
  ui.Text("txt_name").setString(row->name);
  ui.Text("txt_index").setString(std::to_string(row->index));
  ui.Text("txt_hurt").setString(std::to_string(row->hurt));
}

WorldBossLeftView::WorldBossLeftView() : XuiBaseView(ViewName::WorldBossLeftView) {
  texture_path_list = {"res/xui/common.png", "res/xui/fuben_left.png"};
  config_tab = {{"world_boss_left_ui_cfg", "layout_world_boss_info_view", {0}}};
  can_penetrate = true;
  zorder = PANEL_LAYER;
  // Leaving the boss's scene closes the panel with it.
  exit_buttons = {"btn_exit"};
}

WorldBossLeftView::~WorldBossLeftView() = default;

std::string WorldBossLeftView::TimeText(int64_t left) {
  if (left <= 0) return "0";
  // Minutes are not carried into hours: 125 seconds give "02:05" and 3700 give "61:40".
  return fmt::format("{:02d}:{:02d}", left / 60, left % 60);
}

void WorldBossLeftView::OpenView() {
  Open();
  SetTrackerShown(false);
  // Brings a panel that is already loaded up to date; for one that is not, OnFlushData returns at
  // its first check.
  OnFlushData();
}

void WorldBossLeftView::CloseAndSetVisible() {
  countdown_.Reset();
  SetTrackerShown(true);
  Close();
}

void WorldBossLeftView::LoadCallBack(int, int) {
  // The panel stands where the tracker it replaces stands, not at the screen's centre.
  PlaceAtTrackerSpot(*this);
  ui.OnClick("img_on_off", [this] { OnToggleFold(); });
  ui.OnClick("btn_exit", [] { FubenCtrl::SendComLeftViewBtnEvent(SHEN_WEI_HUAN_JING, LEAVE_BUTTON); });
  ui.OnClick("btn_tips", [] {
    if (DescTip::Instance != nullptr) {
      DescTip::Instance->SetContent(Language::Text("WorldBoss", "TipsContent"),
                                    Language::Text("WorldBoss", "TipsTitle"));
    }
  });
  // The list is made only when the layout has this placeholder, and OnFlushData draws nothing
  // without it.
  if (const UiConfig place = ui.FindPh("ph_rank_list")) {
    rank_list_.emplace();
    ui.Layout("layout_world_boss_rank")
        .addChild(rank_list_->CreateViewInBox(place, {.bounce = true, .ui_config = ui.Ph("ph_rank_item")}));
    rank_list_->SetJumpDirection(ListView::Top);
  }
  OnFlushData();
}

void WorldBossLeftView::OnFlush(const FlushParams&, int) {
  OnFlushData();
}

void WorldBossLeftView::OnFlushData() {
  if (!IsLoaded() || !rank_list_ || Store() == nullptr) return;
  rank_list_->SetDataList(Store()->GetWorldBossHurtRank());
  const FubenData::WorldBossInfo& mine = Store()->GetWorldBossMyInfo();
  ui.Text("txt_index").setString(std::to_string(mine.myIndex));
  ui.Text("txt_hurt").setString(std::to_string(mine.myHurt));
  // The IsActive check keeps repeated rankings from restarting a running timer. After the
  // countdown has ended, a ranking with time left starts a new one.
  if (!countdown_.IsActive() && TimeLeft() > 0 && GlobalTimerQuest != nullptr)
    countdown_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
  ShowTimeLeft();
}

int64_t WorldBossLeftView::TimeLeft() const {
  if (Store() == nullptr) return 0;
  const FubenData::WorldBossInfo& mine = Store()->GetWorldBossMyInfo();
  // The time since the ranking came is taken off what it reported: 300 seconds left at clock 1000
  // read 260 at clock 1040. Working from the clock rather than counting ticks means a late tick
  // causes no drift, and the signed arithmetic lets the result fall below 0.
  return static_cast<int64_t>(mine.remainTime) - (WallClock::Now() - static_cast<int64_t>(mine.scTime));
}

void WorldBossLeftView::Tick() {
  // Without the store TimeLeft would return 0, and ShowTimeLeft would then hide the line and end
  // the countdown.
  if (Store() == nullptr) return;
  ShowTimeLeft();
}

void WorldBossLeftView::ShowTimeLeft() {
  const int64_t left = TimeLeft();
  // Outside the fight (before its first ranking, or once its time is over) there is no time to count: the
  // line is hidden rather than reading 0.
  const bool in_fight = left > 0;
  if (!in_fight) countdown_.Reset();
  ui.Text("txt_remain_name").setVisible(in_fight);
  XText& time = ui.Text("txt_remain_time");
  time.setVisible(in_fight);
  time.setString(in_fight ? TimeText(left) : std::string());
}

void WorldBossLeftView::OnToggleFold() {
  folded_ = !folded_;
  ui.Layout("layout_world_boss_rank").setVisible(!folded_);
  ui.Image("img_on_off").loadTexture(ResPath::GetMainui(folded_ ? "arrow_down" : "arrow_up"));
}

void WorldBossLeftView::ReleaseCallBack() {
  // The countdown stops first because its tick writes to the panel's widgets. Clearing folded_
  // makes the first toggle after the next load fold the ranking.
  countdown_.Reset();
  rank_list_.reset();
  folded_ = false;
}

}  // namespace ostrel
