/*
 * Routes the server's four activity messages into the stored data and then has the window, the red
 * dot and the main screen redraw from it. Each handler stores first and notifies afterwards,
 * because the redraws and the reminder count read the data object. The static senders just encode
 * a request and keep nothing, so its effect shows when a later message reaches a handler.
 */
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

// The icon callback reads data_, so icon_link_ must stay declared after data_ in the class:
// members are built in declaration order, not in the order of this list.
OpenServiceAcitivityCtrl::OpenServiceAcitivityCtrl(OpenServerConfig cfg)
    : Singleton(this, "OpenServiceAcitivityCtrl", OnDuplicate::TAKE_OVER,
                ":Attempt to create singleton twice!"),
      view_(NewView<OpenServiceAcitivityView>()),
      data_(std::make_unique<OpenServiceAcitivityData>(std::move(cfg))),
      icon_link_(ViewName::OpenServiceAcitivity, [this] { return GetOpenServerActivityIconOpen(); }) {
  RegisterProtocol<SCOpenServerActivityInfo>(&OpenServiceAcitivityCtrl::OnOpenServerAcitivitInfo);
  RegisterProtocol<SCOpenServerAcitivitData>(&OpenServiceAcitivityCtrl::OnOpenServerAcitivitData);
  RegisterProtocol<SCOpenServerRankData>(&OpenServiceAcitivityCtrl::OnOpenServerRankData);
  RegisterProtocol<SCOpenServerConsumeRedPointState>(
      &OpenServiceAcitivityCtrl::OpenServerConsumeRedPointState);
  if (RemindManager::Instance != nullptr) {
    // The reminder's count comes from data_ at each check. The subscription is kept because the
    // callback captures this and has to end before the controller does.
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view) { return data_->GetOpenServerRemindNum(); },
        RemindName::OpenServerActivity));
  }
}

OpenServiceAcitivityCtrl::~OpenServiceAcitivityCtrl() {
  // The subscriptions go first, since their callback dereferences data_; the view goes before the
  // data it draws.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

void OpenServiceAcitivityCtrl::CSGetOpenServerActivityData(int activity_type) {
  // The namespace is spelled out because, inside the class, the bare name finds this method
  // instead of the message struct.
  ostrel::CSGetOpenServerActivityData{.activity_type = static_cast<uint16_t>(activity_type)}.EncodeAndSend();
}

void OpenServiceAcitivityCtrl::CSOpenServerActivityOperator(int activity_type, int index) {
  ostrel::CSOpenServerActivityOperator{.activity_type = static_cast<uint16_t>(activity_type),
                                       .index = static_cast<uint16_t>(index)}
      .EncodeAndSend();
}

void OpenServiceAcitivityCtrl::CSGetOpenServerActivityRankData(int activity_type) {
  // The type travels in 8 bits here, against 16 in the other two requests.
  ostrel::CSGetOpenServerActivityRankData{.activity_type = static_cast<uint8_t>(activity_type)}
      .EncodeAndSend();
}

bool OpenServiceAcitivityCtrl::GetOpenServerActivityIconOpen() {
  if (data_->GetOpenServerCount() > 0) return true;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Close(ViewName::OpenServiceAcitivity);
  return false;
}

int OpenServiceAcitivityCtrl::GetCurShowActivityType() const {
  return view_->GetCurShowActivityType();
}

void OpenServiceAcitivityCtrl::OnOpenServerAcitivitInfo(const SCOpenServerActivityInfo& protocol) {
  data_->SetActivityInfo(protocol);
  // The new type list is already stored here, as the view checks each type against it to hide
  // tabs.
  if (view_->IsOpen()) view_->Flush(0, OpenServiceAcitivityView::UPDATE_ACTIVITY_VIEW);
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

void OpenServiceAcitivityCtrl::OnOpenServerAcitivitData(const SCOpenServerAcitivitData& protocol) {
  // The message carries the seconds remaining, so the device clock is passed along to fix the
  // close time at arrival.
  data_->SetActivityData(protocol, DeviceNow());
  // Addresses the page of the type in the message, which need not be the tab on show.
  view_->Flush(protocol.activity_type);
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::OpenServerActivity);
}

void OpenServiceAcitivityCtrl::OnOpenServerRankData(const SCOpenServerRankData& protocol) {
  data_->SetRankData(protocol);
  if (view_->IsOpen()) view_->UpdateRankView();
}

void OpenServiceAcitivityCtrl::OpenServerConsumeRedPointState(
    const SCOpenServerConsumeRedPointState& protocol) {
  // Stored before the reminder runs, because the state is part of the total that the check
  // callback returns.
  data_->changeConsumeActivityRedPointState(protocol.state);
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::OpenServerActivity);
}

}  // namespace ostrel
