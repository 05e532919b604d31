// The start of the login road, the account step and the entry check.

#include "client/game/login/LoginController.h"

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/events/LoginEventType.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/MainuiPort.h"
#include "client/preload/MainProber.h"
#include "protocolcommon/protocol/MainRoleMessages.h"

namespace ostrel {

// The fields are initialized in the order of their declaration, so user_ is bound before verifier_
// takes it.
LoginController::LoginController(const ScreensFactory& make_screens)
    : Singleton(this, "LoginController"), user_(GameVoManager::Instance->GetUserVo()), verifier_(user_) {
  // Beyond this point only the instance is set up. Another controller keeps connector_ and
  // screens_ empty and registers no handler.
  if (!IsInstance()) return;
  connector_.emplace(user_, [this] { GiveUpConnecting(); });
  screens_ = make_screens();
  RegisterAllProtocols();
  RegisterAllEvents();
  // Bound last, because a channel login taken through the port ends in OnVerified, which uses
  // screens_.
  login_port_.emplace(*this);
}

LoginController::~LoginController() = default;

void LoginController::RegisterAllProtocols() {
  RegisterProtocol<SCLoginFailAck>(&LoginController::OnLoginFailAck);
  RegisterProtocol<SCRoleListAck>(&LoginController::OnRoleListAck);
  RegisterProtocol<SCCreateRoleAck>(&LoginController::OnCreateRoleAck);
  RegisterProtocol<SCDelRoleAck>(&LoginController::OnDelRoleAck);
  RegisterProtocol<SCDisconnectServerNotice>(&LoginController::OnDisconnectServerNotice);
}

void LoginController::RegisterAllEvents() {
  Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
       [this](const std::string& reason) { OnDisconnectGameServer(reason); });
  // The return half of StartOpenAnimation, which only fires START_OPENING_ANIMATION; role creation
  // opens when this event comes back.
  Bind(LoginEventType::END_OPENING_ANIMATION, [this] { EndOpenAnimation(); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
}

void LoginController::StartLogin() {
  // Both the stored server and the reconnection mark are needed. Without the mark the flag is
  // false and the next line empties the stored entry, so an ordinary login does not carry it
  // along.
  IS_ON_CROSSSERVER = LoginCache::GetCrossServer() && LoginCache::IsMarked(LoginCache::IS_RECONNECT_ING);
  if (!IS_ON_CROSSSERVER) LoginCache::Set(LoginCache::CROSS_SERVER_INFO, "");
  const bool is_reconnecting = GetIsReConnectIng();

  // An ordinary login opens the window each time. A reconnection opens it only when its layout is
  // not loaded, and otherwise leaves it as it stands.
  if ((!IS_ON_CROSSSERVER && !is_reconnecting) || !screens_->IsLoginViewLoaded()) screens_->OpenLoginView();
  // The main screen is built and its art loaded while the player is busy logging in.
  if (!(IS_ON_CROSSSERVER && is_reconnecting) && !MainuiPort::Get().IsViewLoaded()) {
    MainuiPort::Get().ReloadView();
    PerloadCtrl::Instance->Start();
  }
  // OnDisconnectGameServer calls StartLogin again for a connection lost during a reconnection, so
  // this branch can run several times before reconnection_drops_ reaches the limit.
  if (is_reconnecting) {
    AgentAdapter::Get().Init();
    // Restores user_ from LoginCache first, then has the screens call back ResumeServer, which
    // needs the restored server.
    Reconnect();
  } else {
    MainProber::Step(MainProber::STEP_AGENT_LOGIN_BEG);
    AgentLoginViewOpen(false);
  }
  Log("StartLogin ... ");
}

void LoginController::AgentLoginViewOpen(bool only_visible) {
  // Leaves before login_state_ is touched, so a window that was not opened does not change the
  // step.
  if (only_visible && !screens_->IsAccountViewLoaded()) return;
  // A player who has gone back to the account step must not be logged in by a retry that was still due, nor
  // be led to the servers of an account given before, nor told that the server chosen before is closed.
  if (!only_visible) {
    connector_->CancelRetry();
    verifier_.DropPendingReplies();
  }
  screens_->OpenAccountView();
  login_state_ = LOGIN_STATE_PLAT_LOGIN;
}

void LoginController::AgentLoginViewClose(bool only_hide) {
  // Hiding needs an open window, while a full close is passed on even when the window is already
  // hidden.
  if (!only_hide || AgentLoginViewIsOpen()) screens_->CloseAccountView(only_hide);
}

void LoginController::LoginPlatSucc(const std::string& account_name, const std::string& token,
                                    const std::string& extra_args) {
  // Must stay ahead of the lines below: a second result would otherwise replace the stored account
  // name while the first account is still being verified.
  if (verifier_.IsVerifying()) return;
  MainProber::Step(MainProber::STEP_AGENT_LOGIN_END);
  LoginCache::Set(LoginCache::PRVE_ACCOUNT_NAME, account_name);
  // Set before the reply is in, so this state alone does not mean that the account is verified.
  login_state_ = LOGIN_STATE_SERVER_LIST;
  verifier_.LoginVerifyByPhp(
      {account_name, token, extra_args},
      [this](bool is_verified, const std::string& message) { OnVerified(is_verified, message); });
}

void LoginController::OnVerified(bool is_verified, const std::string& message) {
  MainProber::Step(MainProber::STEP_PHP_VERIFY_END, is_verified);
  MainProber::Step2(MainProber::RECORD_VERIFY_END, user_.re_plat_name, is_verified);
  if (is_verified) screens_->OnLoginPlatSucc();
  // Shown whatever the outcome, since a message may also come with a success. It is escaped so
  // that it appears as plain text and not as rich text markup.
  if (!message.empty()) LoginDialogs::ShowError(RichTextUtil::Escape(message));
}

void LoginController::LoginLockByPhp(int server_id, std::function<void(bool)> callback) {
  using enum AccountVerifier::EntryAnswer;
  verifier_.CheckEntry(server_id,
                       [this, callback = std::move(callback)](AccountVerifier::EntryAnswer answer) {
                         // Each answer takes one path: REFUSED opens the dialog and drops the
                         // callback, ALLOWED passes true, and anything else passes false.
                         if (answer == REFUSED) return dialogs_.OpenLockAlert();
                         callback(answer == ALLOWED);
                       });
}

}  // namespace ostrel
