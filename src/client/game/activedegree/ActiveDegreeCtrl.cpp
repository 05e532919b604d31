/*
 * Connects the activeness data, its window and the server. Once the main role's info arrives it
 * requests state and icon; the server's reply is stored in data_, then the window and the reminder
 * are refreshed from it. The reminder count is computed on demand by GetRemindNum.
 */
#include "client/game/activedegree/ActiveDegreeCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/activedegree/ActiveDegreeView.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/scene/Scene.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/RechargeMessages.h"

namespace ostrel {

ActiveDegreeCtrl::ActiveDegreeCtrl(VitalityTables tables)
    : Singleton(this, "ActiveDegreeCtrl"),
      data_(std::make_unique<ActiveDegreeData>(std::move(tables))),
      view_(NewView<ActiveDegreeView>()),
      port_(*data_, DailyActivityPort::Get()) {
  RegisterProtocol(&ActiveDegreeCtrl::OnVitalityAcitivityInfromation);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] {
    SendActivenessActivityReq(ASK_STATE);
    SendActivenessActivityReq(ASK_ICON);
  });
  // The check is registered only if the manager already exists at this point.
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::ActiveDegree));
  }
}

ActiveDegreeCtrl::~ActiveDegreeCtrl() {
  // The reminder callback captures this and reads data_, so it is removed before anything else is
  // torn down.
  subscriptions_.clear();
  view_.reset();
}

void ActiveDegreeCtrl::SendActivenessActivityReq(int activeness_type, int activeness_grade) {
  // Values outside one byte are dropped silently, since the cast would turn 256 into 0.
  if (activeness_type < 0 || activeness_type > UINT8_MAX || activeness_grade < 0 ||
      activeness_grade > UINT8_MAX)
    return;
  CSActivenessActivityReq{.activeness_type = static_cast<uint8_t>(activeness_type),
                          .activeness_grade = static_cast<uint8_t>(activeness_grade)}
      .EncodeAndSend();
}

void ActiveDegreeCtrl::TransportToNpc(int npc_id) {
  // An NPC without a transport point sends nothing.
  if (const std::optional<int> point = data_->GetNpcQuicklyTransportId(npc_id))
    Scene::SendQuicklyTransportReq(*point);
}

void ActiveDegreeCtrl::CloseMyView() {
  view_->Close();
}

int ActiveDegreeCtrl::GetRemindNum(std::string_view remind_name) const {
  if (remind_name != RemindName::ActiveDegree) return 0;
  // A window that may not be shown yet reports 0, so it raises no reminder.
  if (ViewManager::Instance != nullptr && !ViewManager::Instance->CanShowUi(ViewName::ActiveDegree)) return 0;
  return data_->GetActiveIconRemindNum();
}

void ActiveDegreeCtrl::OnVitalityAcitivityInfromation(const SCVitalityAcitivityInfromation& message) {
  // The data must be stored first, as the window and the reminder both depend on it.
  data_->SetVitalityAcitivityInfromation(message);
  view_->Flush();
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::ActiveDegree);
}

}  // namespace ostrel
