/*
 * Passes a server state message to the data object, then to the window, the main icons, the
 * closing timer and the reminder, in that order. The data object holds the shared state: the
 * icon's open check, the reminder and the timer read it when they are asked. The two request
 * senders are static and use no member, so the window can call them without an instance.
 */
#include "client/game/continurecharge/ContinuRechargeCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/continurecharge/ContinuRechargeData.h"
#include "client/game/continurecharge/ContinuRechargeView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

void FlushIcons() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace

ContinuRechargeCtrl::ContinuRechargeCtrl()
    : Singleton(this, "ContinuRechargeCtrl"),
      data_(std::make_unique<ContinuRechargeData>()),
      view_(NewView<ContinuRechargeView>()),
      icon_(ViewName::ContinuRechargeView, [this] { return GetContinuRechargeIconOpen(); }) {
  RegisterProtocol(&ContinuRechargeCtrl::OnContinuReChargeInfo);
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view) { return GetContinuRechargeRemindNum(); }, RemindName::ContinuRechargeView);
  }
}

ContinuRechargeCtrl::~ContinuRechargeCtrl() {
  // The timer's callback uses view_ and data_, so it has to go before them.
  close_timer_.Reset();
  view_.reset();
  data_.reset();
}

void ContinuRechargeCtrl::OnCSReqContinuRechargeInfo() {
  CSReqContinuRechargeInfo{}.EncodeAndSend();
}

void ContinuRechargeCtrl::OnCSReqContinuRechargeDraw(int grade_index, int day_index) {
  // Both indexes count from 1 and travel as one byte, so 256 would arrive as 0.
  CSReqContinuRechargeDraw{.grade_index = static_cast<uint8_t>(grade_index),
                           .day_index = static_cast<uint8_t>(day_index)}
      .EncodeAndSend();
}

void ContinuRechargeCtrl::OnContinuReChargeInfo(const SCContinuReChargeInfo& message) {
  data_->SetDrawFlag(message.draw_flag);
  data_->SetRemainTime(message.remain_time, Status.NowTime);
  data_->SetRechargeCount(message.today_charge_count);
  view_->Flush(0, "all");
  if (!view_->IsOpen()) FlushIcons();
  // One timer serves repeated messages: it reads the end time from data_ on each tick, so a
  // changed end needs no restart.
  if (!close_timer_.IsActive() && GlobalTimerQuest != nullptr)
    close_timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateCloseTimer(); }, 1);
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::ContinuRechargeView);
}

void ContinuRechargeCtrl::UpdateCloseTimer() {
  const int64_t remaining = data_->GetRemainAt(Status.NowTime);
  if (remaining <= 0) {
    close_timer_.Reset();
    view_->Close();
    FlushIcons();
    return;
  }
  if (view_->IsOpen()) view_->UpdateTimeLab(static_cast<double>(remaining));
}

int ContinuRechargeCtrl::GetCurGrade() const {
  return view_->GetCurGrade();
}

int ContinuRechargeCtrl::GetContinuRechargeRemindNum() const {
  const int grades = ContinuRechargeView::GradeCount();
  // The result is a yes or no, not a count: two claimable grades still give 1.
  for (int grade = 1; grade <= grades; ++grade) {
    if (data_->GetCanDrawAwardByGrade(grade)) return 1;
  }
  return 0;
}

bool ContinuRechargeCtrl::GetContinuRechargeIconOpen() const {
  return data_->GetRemainAt(Status.NowTime) > 0;
}

}  // namespace ostrel
