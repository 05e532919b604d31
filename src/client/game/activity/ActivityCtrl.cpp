/*
 * Keeps the main screen's activity icon, its countdown and the activity panels in step with the
 * server and the clock. A reminder check, run periodically and when the role's information
 * arrives, builds the rows of the day and lets the first of them decide the icon's picture and
 * text. Server messages take another path: they are recorded in the data object first and then
 * shown as panels, or cleared again on exit. Timers and subscriptions call back into this object,
 * so they have to end before the views and data they use.
 */
#include "client/game/activity/ActivityCtrl.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/MainUIEventType.h"
#include "client/game/activity/ActivityOpenRemindView.h"
#include "client/game/activity/ActivityPanels.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/activity/FlyEffect.h"
#include "client/game/common/Colors.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/GuideSlots.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiFlush.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

// Before the first heartbeat answer the server clock is still the frame clock.
constexpr double CLOCK_SET = 10000;

struct IconImage {
  int activity_id;
  std::string_view image;
};
constexpr std::array<IconImage, 10> ICON_IMAGES{{{1, "54"},
                                                 {3, "56"},
                                                 {4, "53"},
                                                 {7, "21"},
                                                 {9, "52"},
                                                 {10, "55"},
                                                 {11, "59"},
                                                 {12, "60"},
                                                 {13, "70"},
                                                 {14, "82"}}};

void FireTaskShowType(int side) {
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(MainUIEventType::TASK_SHOW_TYPE_CHANGE, side);
}

}  // namespace

ActivityCtrl::ActivityCtrl(StdActivityCfg cfg)
    : Singleton(this, "ActivityCtrl", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      data_(std::make_unique<ActivityData>(std::move(cfg))),
      view_(NewView<ActivityView>()),
      remind_view_(NewView<ActivityOpenRemindView>()) {
  RegisterProtocol<SCParticipateActivity>(&ActivityCtrl::OnParticipateActivity);
  RegisterProtocol<SCRefreActivityData>(&ActivityCtrl::OnRefreActivityData);
  RegisterProtocol<SCExitActivity>(&ActivityCtrl::OnExitActivity);
  RegisterProtocol<SCMoveToEsCarNear>(&ActivityCtrl::OnMoveToEsCarNear);
  RegisterProtocol<SCQuitEscortResultPost>(&ActivityCtrl::OnQuitEscortResultPost);
  // The call is made for its side effect of updating the icon; the returned count is dropped.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { GetActivityRemindNum(); });
  // A new connection ends the activities of the last entry: the server tells those still running again.
  Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool connected) {
    if (!connected) return;
    // Each activity still on is ended through the same handler as a server exit, so its data,
    // guide and reward bar are cleared in the same way.
    for (const int activity_id : data_->ActivitiesOn())
      OnExitActivity(SCExitActivity{.act_id = static_cast<uint32_t>(activity_id)});
  });
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetActivityRemindNum(name); }, RemindName::DailyActivity, true,
        REMIND_PERIOD));
  }
}

ActivityCtrl::~ActivityCtrl() {
  // Subscriptions and timers go first because their callbacks use the views and the data released
  // below.
  subscriptions_.clear();
  countdown_.Reset();
  escort_move_.Reset();
  confirm_.reset();
  remind_view_.reset();
  view_.reset();
  data_.reset();
}

// An empty id, or one that is not in the table, falls back to the default picture.
std::string_view ActivityCtrl::IconImageOf(std::optional<int> activity_id) {
  if (activity_id) {
    for (const IconImage& entry : ICON_IMAGES)
      if (entry.activity_id == *activity_id) return entry.image;
  }
  return ICON;
}

int ActivityCtrl::GetActivityRemindNum(std::string_view) {
  // While the window may not be shown, the check ends here, so the icon is not updated either.
  if (ViewManager::Instance != nullptr && !ViewManager::Instance->CanShowUi(ViewName::Activity)) return 0;
  const ActivityClock clock = ActivityClock::Now();
  const std::vector<ActivityRow> rows = data_->AllActivitiesOpenTimeCfg(1, clock);
  // Points into rows, which stays unchanged until the return; only the first activity that is both
  // due today and open is needed.
  const ActivityRow* running = nullptr;
  for (const ActivityRow& row : rows) {
    if (row.is_open_today == 1 && row.is_open == 1) {
      running = &row;
      break;
    }
  }
  CheckActivityChange(rows, clock);
  // The opening reminder has no opener of its own: an activity that starts is shown on the icon.
  return running != nullptr ? 1 : 0;
}

// Chooses between three looks of the icon: open, counting down, or default. The first row alone
// decides. Nothing happens before the server clock is set or when there are no rows.
void ActivityCtrl::CheckActivityChange(const std::vector<ActivityRow>& rows, const ActivityClock& clock) {
  if (TimeCtrl::Instance == nullptr || TimeCtrl::Instance->GetServerTime() < CLOCK_SET || rows.empty())
    return;
  const ActivityData::CurrentShow show = data_->getCurActivityShow(rows.front(), clock);
  const int type = rows.front().type;
  // Read before any branch, because switching to the open text stops the countdown.
  const bool running = countdown_.IsActive();
  if (show.state == 1) {
    // Once the open look is applied and the timer has stopped, later checks change nothing until
    // the state changes again.
    if (show.changed || running) {
      ChangeActivityIcon(type);
      ChangeActivityIconOpenTxt();
    }
  } else if (show.seconds) {
    // A running countdown refreshes its own text every tick, so only a new one has to be started
    // here.
    if (!running) {
      ChangeActivityIcon(type);
      ShowCountDown();
    }
  } else if (show.changed || running) {
    // With nothing open or due, the default picture returns, and ShowIconCountDown removes the
    // text and the timer when the data has no time left to give.
    ChangeActivityIcon(std::nullopt);
    ShowIconCountDown();
  }
}

void ActivityCtrl::ChangeActivityIcon(std::optional<int> activity_id) {
  icon_.image = std::string(IconImageOf(activity_id));
  ApplyIcon();
}

void ActivityCtrl::ChangeActivityIconOpenTxt() {
  icon_.text = Language::Text("ActivityNew", "openTips");
  icon_.color.reset();
  // The timer must stop here, or its next tick would write over the open text.
  countdown_.Reset();
  ApplyIcon();
}

void ActivityCtrl::ShowCountDown() {
  if (countdown_.IsActive() || GlobalTimerQuest == nullptr) return;
  // The quest is stored before the first draw, because that draw resets countdown_ when there is
  // nothing to count. In the other order, the timer would be left running.
  countdown_ = GlobalTimerQuest->AddRunQuest([this] { ShowIconCountDown(); }, 1);
  ShowIconCountDown();
}

// Serves both as the timer's tick and as a direct refresh. Without a remaining time it stops the
// timer and clears the text.
void ActivityCtrl::ShowIconCountDown() {
  const std::optional<int> left = data_->getCountDown(ActivityClock::Now());
  if (!left) {
    countdown_.Reset();
    icon_.text.clear();
    icon_.color.reset();
    ApplyIcon();
    return;
  }
  // 125 seconds show as "02:05". Minutes are not turned into hours, so 3900 seconds show as
  // "65:00".
  icon_.text = fmt::format("{:02d}:{:02d}", *left / 60, *left % 60);
  icon_.color = COLOR3B::COLOR_FF3934;
  ApplyIcon();
  // At zero the state is checked at once, so the icon can change to the open look without waiting
  // for the next periodic check.
  if (*left <= 0) GetActivityRemindNum();
}

// Picture, text and colour are kept in icon_ and applied together, so changing one does not lose
// the others. If the main screen or the icon does not exist, the values remain for the next call.
void ActivityCtrl::ApplyIcon() const {
  if (MainuiCtrl::Instance == nullptr) return;
  MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(ICON);
  if (icon == nullptr) return;
  icon->SetIconPath(ResPath::GetMainui("icon_" + icon_.image + "_img"));
  icon->SetTimeTxt(icon_.text, {}, icon_.color);
}

void ActivityCtrl::AskConfirm(std::string text, std::function<void()> ok) {
  // One dialog is created on first use and shared by all questions. A new question replaces the
  // text and the callback, so an earlier one that was not confirmed is dropped.
  if (!confirm_) confirm_ = NewView<Alert>(Alert::Options{});
  confirm_->SetLableString(std::move(text));
  confirm_->SetOkFunc([ok = std::move(ok)](bool, const AnyValue&) {
    if (ok) ok();
  });
  confirm_->SetOkString(Language::Text("Common", "Confirm"));
  confirm_->SetCancelString(Language::Text("Common", "Cancel"));
  confirm_->SetShowCheckBox(false);
  confirm_->Open();
}

void ActivityCtrl::ExitActivity(int activity_id) {
  CSExitActivity{.act_id = static_cast<uint32_t>(activity_id)}.EncodeAndSend();
}

void ActivityCtrl::SentQuitEscortReq() {
  CSQuitEscortReq{}.EncodeAndSend();
}

void ActivityCtrl::SentContinueEscortReq() {
  CSContinueEscortReq{}.EncodeAndSend();
}

// Each slot is compared with the escort's guide name first, so a guide that another activity has
// put there stays.
void ActivityCtrl::ClearEscortGuide() {
  if (MainuiCtrl::Instance == nullptr) return;
  const std::string escort(ActivityPanels::GuideShowOf(DAILY_ACTIVITY_TYPE::YA_SONG)->guide_name);
  if (MainuiCtrl::Instance->GetTaskGuideName(static_cast<int>(MainuiTaskPart::GuideSlot::Right)) == escort) {
    MainuiFlush::Send(MainuiFlush::GuideRight{});
    FireTaskShowType(ActivityPanels::GuideShowOf(DAILY_ACTIVITY_TYPE::YA_SONG)->out);
  }
  if (MainuiCtrl::Instance->GetTaskGuideName(static_cast<int>(MainuiTaskPart::GuideSlot::Bottom)) == escort)
    MainuiFlush::Send(MainuiFlush::GuideBottom{});
}

void ActivityCtrl::OnParticipateActivity(const SCParticipateActivity&) {}

void ActivityCtrl::OnRefreActivityData(const SCRefreActivityData& message) {
  const ActivityPanelState& state = message.act_data_t;
  // The state is recorded before anything is shown, because the effects and Build below read from
  // the data object.
  const bool first = data_->RecordActData(state);
  if (state.act_id == DAILY_ACTIVITY_TYPE::BI_GUAN) {
    const ActivityData::GuideRecord* summed = data_->FindGuideData(DAILY_ACTIVITY_TYPE::BI_GUAN);
    // The number of effects comes from the experience in the message and the total held in the
    // record; a missing record counts as 0.
    PlayGainEffects(ActivityPanels::FlyEffectsOf(state.total_exp, summed != nullptr ? summed->total_exp : 0));
  }
  ActivityPanels::Build(*data_, state, first);
}

// Starts the given number of flying effects from below the screen's centre to the middle of its
// edge at y 0. On a screen of 1280 by 720 they go from (610, 165) to (640, 0).
void ActivityCtrl::PlayGainEffects(int count) {
  constexpr double LEFT_OF_CENTRE = 30, BELOW_CENTRE = 195, SECONDS = 0.9, MORE_SECONDS = 0.6, BEND = 150;
  if (count <= 0 || RenderUnit::Instance == nullptr || !RenderUnit::Instance->GetUiRoot()) return;
  const Size screen = RenderUnit::Instance->GetSize();
  const Vec2 from{screen.width / 2 - LEFT_OF_CENTRE, screen.height / 2 - BELOW_CENTRE};
  const Vec2 to{screen.width / 2, 0};
  std::uniform_real_distribution<double> fraction(0, 1);
  for (int i = 0; i < count; ++i) {
    // Time and bend are drawn separately, so the effects spread out. Times run from 0.9 to 1.5
    // seconds and bends from -150 to 150; a fraction of 0.25 gives 1.05 seconds, or a bend of -75.
    const double seconds = SECONDS + fraction(fly_random_) * MORE_SECONDS;
    const double bend = (fraction(fly_random_) * 2 - 1) * BEND;
    PlayOneFlyEffect(*RenderUnit::Instance->GetUiRoot(), GAIN_EFFECT, from, to, seconds, bend,
                     GAIN_EFFECT_ZORDER);
  }
}

// Also called for every running activity when a new connection is made. The stored data is reset
// in every case, while the task panel is cleared only for activities that have a guide.
void ActivityCtrl::OnExitActivity(const SCExitActivity& message) {
  const int activity_id = static_cast<int>(message.act_id);
  data_->InitGuideData(activity_id);
  if (const auto* show = ActivityPanels::GuideShowOf(activity_id)) {
    MainuiFlush::Send(MainuiFlush::ClearTaskOtherData{});
    FireTaskShowType(show->out);
    if (show->del_pro_bar) ActivityPanels::CloseRewardBar();
  }
  if (activity_id == DAILY_ACTIVITY_TYPE::ZHEN_YING) ActivityPanels::RemoveZhenyingCountdown();
}

void ActivityCtrl::OnQuitEscortResultPost(const SCQuitEscortResultPost& message) {
  // Any other result leaves the role moving and the escort's guide in place.
  if (message.result != 1) return;
  ScenePort::Get().StopMainRoleMove();
  ClearEscortGuide();
}

void ActivityCtrl::OnMoveToEsCarNear(const SCMoveToEsCarNear& message) {
  // A notice that arrives while the delay is still running cancels the waiting move and does not
  // start a new one.
  if (escort_move_.IsActive()) {
    escort_move_.Reset();
    return;
  }
  if (GlobalTimerQuest == nullptr) return;
  // The message is captured by value, since the reference handed to this handler need not outlive
  // the delay.
  escort_move_ =
      GlobalTimerQuest->AddDelayTimer([this, message] { CoutinueEsCar(message); }, ESCORT_MOVE_DELAY);
}

void ActivityCtrl::CoutinueEsCar(const SCMoveToEsCarNear& message) {
  // Marks the delay as finished, so that the next notice starts a new move instead of being taken
  // as a cancel.
  escort_move_.Reset();
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveEndType(MoveEndType::OtherOpt);
  // What to do on arrival is set before the move is ordered. The task list is read only when this
  // runs, so it reflects the tasks at that time, and just the first daily task at the escort's NPC
  // is clicked.
  combat.SetMoveOtherOpt([] {
    for (const TaskRecordPtr& task : TaskPort::Get().GetTaskList()) {
      if (task == nullptr || task->task_type != static_cast<int>(TaskType::Day)) continue;
      if (!task->npc || task->npc->id != ESCORT_NPC) continue;
      MainuiTaskItemReander::OnClickTask(*task);
      return;
    }
  });
  // The server's notice, not the player, sends the role to its cart: the talk at the escort's NPC that follows
  // stays away from a window the player has open.
  combat.GiveQuestLoopOrders([&] { combat.MoveToPos(message.scene_id, message.pos_x, message.pos_y, 3, 0); });
}

}  // namespace ostrel
