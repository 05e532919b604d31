#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/login/AccountVerifier.h"
#include "client/game/login/LoginDialogs.h"
#include "client/game/login/LoginScreens.h"
#include "client/game/login/ServerConnector.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/ports/LoginPort.h"
#include "engine/Geometry.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class AnimateSprite;
class Node;
struct SCDisconnectServerNotice;

enum LoginState {
  LOGIN_STATE_PLAT_LOGIN,
  LOGIN_STATE_SERVER_LIST,
  LOGIN_STATE_CREATE_ROLE,
  LOGIN_STATE_LOADING,
};

// Carries the player from the first screen into the world, and back there after a lost connection:
// account, verification, server, connection, role. It decides the steps and leaves the work to
// AccountVerifier, ServerConnector, LoginCache, LoginDialogs and the LoginScreens.
// The first controller serves LoginPort.
class LoginController : public BaseController, public Singleton<LoginController>, public LoginPort {
 public:
  using ScreensFactory = std::function<std::unique_ptr<LoginScreens>()>;

  // Needs GameVoManager.
  explicit LoginController(const ScreensFactory& make_screens = MakeLoginScreens);
  ~LoginController() override;

  // Opens the account step, or takes up a pending reconnection.
  void StartLogin();
  LoginState GetLoginState() const { return login_state_; }
  LoginScreens& GetScreens() const { return *screens_; }
  const LoginDialogs& GetDialogs() const { return dialogs_; }

  // The account step. With `only_visible` the window opens only when its layout is built already.
  void AgentLoginViewOpen(bool only_visible);
  void AgentLoginViewClose(bool only_hide);
  bool AgentLoginViewIsOpen() const { return screens_->IsAccountViewOpen(); }
  // Its result, ignored while another is being verified. A typed account has no token.
  void LoginPlatSucc(const std::string& account_name, const std::string& token = {},
                     const std::string& extra_args = {});
  // LoginPort.
  void TakeChannelLogin(const std::string& account_name, const std::string& token,
                        const std::string& extra_args) override {
    LoginPlatSucc(account_name, token, extra_args);
  }

  // The server step.
  static ServerStatus GetServerStatus(const ServerEntry& server) { return server.GetStatus(); }
  // Asks the operator whether the account may enter. A refusal shows a dialog and never calls back;
  // otherwise the callback gets false when no reply came.
  void LoginLockByPhp(int server_id, std::function<void(bool)> callback);
  // Draws a port, makes the server the account's and connects, unless a connection is up or under way.
  void EnterServer(const ServerEntry& server) { connector_->EnterServer(server); }
  // Connects to the server of the pending reconnection, which fails when the list lacks it.
  void ResumeServer(const ServerList& list);
  void ResetConnectCount() { connector_->ResetConnectCount(); }
  void SendLoginReq() { connector_->SendLoginReq(); }
  void SendCreateAccountReq() { connector_->SendCreateAccountReq(); }

  // The role step.
  void SendRoleListReq();
  void SendCreateRole(const std::string& role_name, int prof, int sex);
  void SendDelRoleReq(uint32_t role_id);
  void TryEnterGameServer(const RoleListEntry& role);
  void DoLogin();  // Enters the current role behind the loading screen.
  void SendLoginRoleReq();
  void DoOpenCreateRoleView() { screens_->OpenRoleCreate(); }
  void DoOpenCombineSelectRoleView() { screens_->OpenRoleSelect(); }
  void CreateRoleViewReturnLogin();  // Back to the server choice.
  void StartOpenAnimation();
  void EndOpenAnimation() { DoOpenCreateRoleView(); }
  // A looping decoration of the role windows; null without a parent.
  static std::shared_ptr<AnimateSprite> CreateRoleViewEffect(Node* parent, int effect_id, Vec2 position,
                                                             Vec2 anchor);

  // Reconnection.
  static bool GetIsReConnectIng();
  void Reconnect();
  std::optional<bool> DisReconnect() { return connector_->Retry(); }
  void ReconnectSuccess();
  void ReconnectFail();
  void EndReconnect();
  void OpenFailAlert(const std::string& text);

  // Where a wait for the server begins and ends, and where a restart begins. The player sees none of them.
  void ShowWaitingEffect(bool /*is_force*/ = false) {}
  void RemoveWaitingEffect() {}
  void ExitReq() {}

 private:
  void RegisterAllProtocols();
  void RegisterAllEvents();

  void OnVerified(bool is_verified, const std::string& message);
  void OnLoginFailAck(const SCLoginFailAck& ack);
  void OnRoleListAck(const SCRoleListAck& ack);
  void TakeRoles(const SCRoleListAck& ack);
  void EnterOrSelectRole();
  void EndReconnectAtRoleStep();
  void OnCreateRoleAck(const SCCreateRoleAck& ack);
  void OnDelRoleAck(const SCDelRoleAck& ack);
  void OnRecvMainRoleInfo();
  void ShowLoading();

  void OnDisconnectServerNotice(const SCDisconnectServerNotice& notice);
  void OnDisconnectGameServer(const std::string& reason);
  void ReconnectInPlace();
  void GiveUpConnecting();

  UserVo& user_;
  LoginState login_state_ = LOGIN_STATE_PLAT_LOGIN;
  std::string create_role_;     // The name asked for, until the role list has it.
  bool is_first_role_ = false;  // The account had no role, and has entered none since.
  bool is_repeat_due_ = false;  // This entry's second CSLoginRoleReq has not been sent yet.
  int reconnection_drops_ = 0;  // Connections lost during the pending reconnection.

  AccountVerifier verifier_;
  std::optional<ServerConnector> connector_;
  LoginDialogs dialogs_;
  std::unique_ptr<LoginScreens> screens_;
  std::optional<LoginPort::Binding> login_port_;
};

}  // namespace ostrel
