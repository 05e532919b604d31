/*
 * Sends the player's hang-up requests and feeds the server's answers into the data and the welfare
 * window. A request changes nothing locally; the held area and the state move when the answer's
 * handler runs. Handlers that store something do so first, then call ChangeState, then flush,
 * because the page reads the derived state as it redraws.
 */
#include "client/game/hangup/HangUpCtrl.h"

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/hangup/HangUpUseView.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

HangUpCtrl::HangUpCtrl(HangUpConfig cfg)
    : Singleton(this, "HangUpCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      use_panel_(NewView<HangUpUseView>()),
      data_(std::make_unique<HangUpData>(std::move(cfg))) {
  RegisterProtocol(&HangUpCtrl::OnStartHangUp);
  RegisterProtocol(&HangUpCtrl::OnStopHangUp);
  RegisterProtocol(&HangUpCtrl::OnShowReward);
  RegisterProtocol(&HangUpCtrl::OnGetReward);
  RegisterProtocol(&HangUpCtrl::OnLoginHungUp);
}

HangUpCtrl::~HangUpCtrl() {
  // Members would otherwise go in reverse order of declaration, data_ first; this drops the panel
  // while the data still exists.
  use_panel_.reset();
  data_.reset();
}

void HangUpCtrl::StartHangUp(int area_id) {
  CSStartHangUp{.act_id = static_cast<int16_t>(area_id)}.EncodeAndSend();
}

void HangUpCtrl::StopHangUp() {
  CSStopHangUp{}.EncodeAndSend();
}

void HangUpCtrl::ShowRewardHangUp() {
  CSShowRewadHangUp{}.EncodeAndSend();
}

void HangUpCtrl::GetRewardHangUp() {
  CSGetRewadHangUp{}.EncodeAndSend();
}

void HangUpCtrl::OpenUsePanel() {
  if (!use_panel_->IsOpen()) use_panel_->Open();
}

void HangUpCtrl::FlushView() {
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Welfare, TabIndex::welfare_hangup);
}

void HangUpCtrl::FlushRewardView() {
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Welfare, 0, "refreshHangUpReward");
}

void HangUpCtrl::OnStartHangUp(const SCStartHangUp& message) {
  data_->SetNowHangUpId(message.hangUpAreaId);
  data_->ChangeState();
  FlushView();
}

void HangUpCtrl::OnStopHangUp(const SCStopHangUp&) {
  // Id 0 stands for no area, so ChangeState falls through to the reward flag and yields 2 with
  // rewards pending, 0 without.
  data_->SetNowHangUpId(0);
  data_->ChangeState();
  FlushView();
}

void HangUpCtrl::OnShowReward(const SCShowRewadHangUp& message) {
  data_->SetShowReward(message);
  data_->ChangeState();
  FlushRewardView();
}

void HangUpCtrl::OnGetReward(const SCGetRewadHangUp&) {
  data_->SetIsHasReward(false);
  data_->ChangeState();
  FlushView();
  // HangUpPage::Refresh leaves the reward grid alone, so the emptied rows need this separate
  // flush.
  FlushRewardView();
}

void HangUpCtrl::OnLoginHungUp(const SCGetLoginHangUp&) {
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_hangup);
  FlushView();
}

}  // namespace ostrel
