// The role step: the role list, creation, deletion and the entry into the world.

#include <utility>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/login/ClentLogManager.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "client/sdk/SdkManager.h"
#include "engine/AnimateSprite.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

constexpr int DECORATION_ZORDER = 101;

}  // namespace

void LoginController::OnLoginFailAck(const SCLoginFailAck& ack) {
  const int code = static_cast<int>(ack.error_code);
  Log("登录失败", code);
  RemoveWaitingEffect();
  // The player is told why the server will not let the account in, whatever the road that led here.
  LoginDialogs::ShowError(
      Language::Find("Login", "LoginFailTips", code).value_or(Language::Format("Login", "LoginFail", code)));
  // The refused session has nothing more to carry; hung up quietly, the connection is free for the next try
  // from the server list.
  GameNet::Instance->DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
  // A reconnection shows nothing but a dialog whose button has nothing left to do, or a bare background: it
  // ends at the account step.
  ReconnectFail();
}

void LoginController::SendRoleListReq() {
  CSRoleListReq{}.EncodeAndSend();
}

void LoginController::OnRoleListAck(const SCRoleListAck& ack) {
  ClentLogManager::Log(ClientLog::GetRoleList);
  user_.ClearRoleList();
  if (ack.role_list.empty()) {
    EndReconnectAtRoleStep();
    DoOpenCreateRoleView();
    is_first_role_ = true;
  } else {
    ClentLogManager::Log(ClientLog::ChooseRoleBegin);
    TakeRoles(ack);
    EnterOrSelectRole();
  }
  SdkManager::Instance->Log(sdkLog::ChooseZone);
}

void LoginController::TakeRoles(const SCRoleListAck& ack) {
  user_.account_id = ack.account_id;
  for (const RoleListEntry& role : ack.role_list) {
    user_.AddRole(role);
    if (create_role_.empty() || role.role_name != create_role_) continue;
    user_.SetNowRole(role.role_id);
    create_role_.clear();
  }
  if (const auto role_id = LoginCache::GetRoleToResume()) user_.SetNowRole(*role_id);
}

void LoginController::EnterOrSelectRole() {
  // A reconnection whose role is not listed (none was chosen yet, or it is gone) has nothing to enter.
  const bool must_choose =
      user_.GetNowRoleInfo() == nullptr || LoginCache::IsMarked(LoginCache::IS_RESELECTROLE);
  if (must_choose) {
    EndReconnectAtRoleStep();
    return DoOpenCombineSelectRoleView();
  }
  ReconnectSuccess();
  DoLogin();
  if (std::exchange(is_first_role_, false)) ClentLogManager::Log(ClientLog::SendLogin);
}

// No role's record will come to close the disconnect dialog, which would cover the role windows.
void LoginController::EndReconnectAtRoleStep() {
  ReconnectSuccess();
  dialogs_.CloseDisconnectAlert();
}

void LoginController::SendCreateRole(const std::string& role_name, int prof, int sex) {
  Log("LoginController:SendCreateRole", role_name, prof, sex);
  create_role_ = role_name;
  CSCreateRoleReq{.name = role_name, .sex = static_cast<int8_t>(sex), .prof = static_cast<int8_t>(prof)}
      .EncodeAndSend();
}

void LoginController::OnCreateRoleAck(const SCCreateRoleAck& ack) {
  using enum TAG_NAME_SERVER_OP_ERROR;
  ack.LogFields();
  if (ack.result == SUCCESS) {
    SendRoleListReq();
    screens_->CloseRoleCreate();
    SdkManager::Instance->Log(sdkLog::CreateRole);
    return ClentLogManager::Log(ClientLog::CreateRoleSuccess);
  }
  create_role_.clear();  // A role of that name listed later is not one that this request made.
  if (ack.result == NAMEINUSE) LoginDialogs::ShowError(Language::Text("Common", "RoleNameExist"));
  if (ack.result == INVALID_NAME) LoginDialogs::ShowError(Language::Text("Common", "RoleNameInFilter"));
  ClentLogManager::Log(ClientLog::CreateRoleError);
}

void LoginController::SendDelRoleReq(uint32_t role_id) {
  Log("LoginController:SendDelRoleReq", role_id);
  CSDelRoleReq{.role_id = role_id}.EncodeAndSend();
}

void LoginController::OnDelRoleAck(const SCDelRoleAck& ack) {
  if (ack.result == ERROR_DEFINITION::NOERR) {
    user_.RemoveRole(ack.role_id);
    screens_->UpdateRoleList();
  } else if (ack.result == ERROR_DEFINITION::GUILD) {
    LoginDialogs::ShowFloatingText(Language::Text("Guild", "DeleteRoleRemind"));
  }
}

void LoginController::TryEnterGameServer(const RoleListEntry& role) {
  user_.SetNowRole(role.role_id);
  is_repeat_due_ = true;
  SendLoginRoleReq();
  GameVoManager::Instance->GetMainRoleVo().name = role.role_name;
}

void LoginController::DoLogin() {
  ShowLoading();
  is_repeat_due_ = true;
  SendLoginRoleReq();
}

void LoginController::ShowLoading() {
  login_state_ = LOGIN_STATE_LOADING;
  if (screens_->IsLoginViewOpen()) screens_->OpenLoading();
}

void LoginController::SendLoginRoleReq() {
  const RoleListEntry* role = user_.GetNowRoleInfo();
  if (role == nullptr) return;
  CSLoginRoleReq{.account_id = static_cast<uint32_t>(user_.account_id),
                 .role_id = role->role_id,
                 .sDevice_id = PlatformAdapter::Instance->GetPhoneDeviceId()}
      .EncodeAndSend();
}

void LoginController::OnRecvMainRoleInfo() {
  screens_->CloseRoleSelect();
  dialogs_.CloseDisconnectAlert();
  ShowLoading();
  // Only once, or a server that answers every request with the record would be asked without end.
  if (std::exchange(is_repeat_due_, false)) SendLoginRoleReq();
}

void LoginController::CreateRoleViewReturnLogin() {
  GameNet::Instance->DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
  // A creation left unanswered must not make a role of that name on the next server the one to enter.
  create_role_.clear();
  login_state_ = LOGIN_STATE_SERVER_LIST;
  screens_->SetLoginVisible(true);
  screens_->SelectFirstServerPage();
}

void LoginController::StartOpenAnimation() {
  Fire(LoginEventType::START_OPENING_ANIMATION);
}

std::shared_ptr<AnimateSprite> LoginController::CreateRoleViewEffect(Node* parent, int effect_id,
                                                                     Vec2 position, Vec2 anchor) {
  if (parent == nullptr) return nullptr;
  auto effect =
      RenderUnit::CreateEffect(effect_id, parent, {.zorder = DECORATION_ZORDER, .position = position});
  effect->setAnchorPoint(anchor);
  return effect;
}

}  // namespace ostrel
