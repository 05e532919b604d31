/*
 * Paces repeated upgrade requests after the player has confirmed them once. Ask opens the alert,
 * whose OK runs Confirm and sends the first request; the owner then reports each request through
 * NoteSent and asks for the next through SendAfterWait. The on flag, the next allowed time and a
 * single timer are the state these calls share.
 */
#include "client/game/roleold/AutoUpgradeMode.h"

#include <utility>

#include "client/config/Language.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

AutoUpgradeMode::AutoUpgradeMode(const char* confirm_key, Actions actions)
    : confirm_key_(confirm_key), actions_(std::move(actions)) {}

AutoUpgradeMode::~AutoUpgradeMode() = default;

double AutoUpgradeMode::RowWait(double row_next_time) {
  return row_next_time > 0 ? row_next_time : DEFAULT_WAIT;
}

double AutoUpgradeMode::WaitBeforeNext(double row_next_time, double next_time, double now) {
  // With next_time 10.5 and now 10.2 the wait is 0.3; once that time has passed, the row's full
  // wait applies.
  return next_time > now ? next_time - now : RowWait(row_next_time);
}

void AutoUpgradeMode::Ask() {
  if (!alert_) {
    alert_ = std::make_unique<OwnedView<Alert>>();
    alert_->SetLableString(Language::Text("Wing", confirm_key_));
    alert_->SetOkFunc([this] { Confirm(); });
  }
  alert_->Open();
}

void AutoUpgradeMode::Confirm() {
  is_on_ = true;
  actions_.send_once();
  actions_.set_buttons_enabled(false);
}

void AutoUpgradeMode::NoteSent(double row_next_time) {
  next_time_ = Status.NowTime + RowWait(row_next_time);
}

void AutoUpgradeMode::SendAfterWait(bool has_row, double row_next_time) {
  // Drops a request still waiting, so at most one is ever pending.
  timer_.Reset();
  if (!is_on_ || !has_row) return;
  const double wait = WaitBeforeNext(row_next_time, next_time_, Status.NowTime);
  if (wait <= 0 || GlobalTimerQuest == nullptr) {
    actions_.send_once();
    return;
  }
  timer_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        // Cleared before sending, so that a new wait started from within send_once is not dropped
        // afterwards.
        timer_.Reset();
        if (is_on_) actions_.send_once();
      },
      wait);
}

void AutoUpgradeMode::Stop() {
  // The next allowed time is kept, so switching the mode off and on does not shorten the wait in
  // SendAfterWait.
  is_on_ = false;
  timer_.Reset();
}

void AutoUpgradeMode::Reset() {
  is_on_ = false;
  next_time_ = 0;
}

void AutoUpgradeMode::DropAlert() {
  alert_.reset();
}

}  // namespace ostrel
