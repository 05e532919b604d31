// What follows a lost connection: the dialogs, and the ways back into the game.

#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel {
namespace {

std::string_view DisconnectReason(CloseType close_type) {
  if (close_type == CloseType::CT_ACTORDEL) return GameNet::DISCONNECT_REASON_BE_DEL;
  if (close_type == CloseType::CT_OTHERLOGIN) return GameNet::DISCONNECT_REASON_MULTI_LOGIN;
  return GameNet::DISCONNECT_REASON_NORMAL;
}

void RestartGame() {
  AgentAdapter::Get().OnClickRestartGame();
}

}  // namespace

void LoginController::OnDisconnectServerNotice(const SCDisconnectServerNotice& notice) {
  GameNet::Instance->DisconnectGameServer(DisconnectReason(notice.reason));
}

void LoginController::OnDisconnectGameServer(const std::string& reason) {
  Log("LoginController:OnDisconnectGameServer", reason);
  if (reason == GameNet::DISCONNECT_REASON_SILENT_LOGIN) return;
  const bool must_log_in_anew =
      reason == GameNet::DISCONNECT_REASON_BE_DEL || reason == GameNet::DISCONNECT_REASON_MULTI_LOGIN;
  if (GetIsReConnectIng()) {
    // Counted, or a server that hangs up on every connection would be called again without end.
    if (!must_log_in_anew)
      return ++reconnection_drops_ < ServerConnector::MAX_ATTEMPTS ? StartLogin() : GiveUpConnecting();
    // Calling again would only be sent away again, and the restart must lead to the account step.
    EndReconnect();
  }

  GameNet::Instance->DisconnectGameServer();
  ScenePort::Get().StopMainRoleMove();
  if (reason == GameNet::DISCONNECT_REASON_BE_DEL) {
    dialogs_.OpenRemoved(RestartGame);
  } else if (reason == GameNet::DISCONNECT_REASON_MULTI_LOGIN) {
    dialogs_.OpenLoginElsewhere(RestartGame);
  } else {
    dialogs_.OpenConnectionLost([this] { ReconnectInPlace(); });
  }
}

void LoginController::ReconnectInPlace() {
  // Connected, the reconnection has done its part: marking it again would outlive it, and the next loss of
  // the connection would be taken for a loss during the reconnection.
  if (GameNet::Instance->IsGameServerConnected()) return;
  LoginCache::Set(LoginCache::GUA_JI_TYPE, CombatPort::Get().GetGuajiType());
  LoginCache::MarkReconnection(user_);
  // A connection of its own, with five attempts whatever the last one needed; a press while an attempt is
  // under way changes nothing.
  if (!GameNet::Instance->IsGameServerInAsyncConnect()) ResetConnectCount();
  DisReconnect();
}

bool LoginController::GetIsReConnectIng() {
  return LoginCache::IsReconnecting();
}

void LoginController::Reconnect() {
  LoginCache::Restore(user_);
  Log("LoginController:Reconnect", user_.plat_name, user_.plat_server_id);
  screens_->Reconnect();
}

void LoginController::ResumeServer(const ServerList& list) {
  if (!connector_->ResumeServer(list)) ReconnectFail();
}

void LoginController::ReconnectSuccess() {
  if (!GetIsReConnectIng()) return;
  Log("LoginController:ReconnectSuccess");
  EndReconnect();
}

void LoginController::ReconnectFail() {
  if (!GetIsReConnectIng()) return;
  Log("LoginController:ReconnectFail");
  dialogs_.CloseDisconnectAlert();  // It would cover the account step.
  screens_->OpenLoginView();
  AgentLoginViewOpen(false);
  screens_->SetLoginVisible(false);
  EndReconnect();
}

void LoginController::EndReconnect() {
  Log("LoginController:EndReconnect");
  LoginCache::ClearReconnection();
  reconnection_drops_ = 0;
}

void LoginController::GiveUpConnecting() {
  ReconnectFail();
  OpenFailAlert(Language::Text("Login", "ConnectGameServerFailTip"));
}

void LoginController::OpenFailAlert(const std::string& text) {
  GameNet::Instance->DisconnectGameServer();
  dialogs_.OpenFailAlert(text, [this] {
    screens_->RemakeViews();
    AgentLoginViewOpen(false);
    screens_->OpenLoginView();
  });
}

}  // namespace ostrel
