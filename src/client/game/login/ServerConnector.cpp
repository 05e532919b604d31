/*
 * Opens the connection to a game server and sends the login request once it stands. EnterServer
 * and ResumeServer both check the address and end in Connect, which clears the retry state and
 * starts an asynchronous attempt. The result comes back through the event bound in the
 * constructor: success sends the login request, while a failure schedules Retry on a timer until
 * the attempts are used up and on_give_up_ is called. The login request reads its server ids from
 * user_, so they must be set before the connection succeeds.
 */
#include "client/game/login/ServerConnector.h"

#include <utility>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginDialogs.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/gamenet/GameNet.h"
#include "client/preload/MainProber.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Digest.h"
#include "native/PlatformAdapter.h"
#include "native/Settings.h"

namespace ostrel {
namespace {

// Port 0 fits uint16_t, so it needs a test of its own; 65535 is the highest port that passes, and
// 65536 is logged and refused.
bool CheckAddress(const std::string& ip, int port) {
  if (!ip.empty() && port > 0 && std::in_range<uint16_t>(port)) return true;
  ErrorLog(fmt::format("no usable game server address: \"{}\", port {}", ip, port));
  return false;
}

bool IsBusy() {
  return GameNet::Instance->IsGameServerConnected() || GameNet::Instance->IsGameServerInAsyncConnect();
}

std::string Password() {
  return Md5Hex(Settings::GetString(Settings::LOGIN_PASSWORD));
}

}  // namespace

// The handler captures this, so the connector must stay at one address for as long as the binding
// lives.
ServerConnector::ServerConnector(UserVo& user, std::function<void()> on_give_up)
    : user_(user),
      on_give_up_(std::move(on_give_up)),
      connected_(GlobalEventSystem->Bind(LoginEventType::GAME_SERVER_CONNECTED,
                                         [this](bool is_succ) { OnConnectGameServer(is_succ); })) {}

void ServerConnector::EnterServer(const ServerEntry& server) {
  // Asked first: a connection that is under way must not log in with the id of another server.
  if (IsBusy()) return;
  // Drawn once and kept, because a second draw could give another port than the one that was
  // checked and logged.
  const std::optional<int> port = server.DrawPort();
  if (!port || !CheckAddress(server.ip, *port)) return;

  // Set only after the address has passed, so a refused entry leaves the account on its former
  // server. SendLoginReq sends both ids.
  user_.plat_server_id = user_.real_server_id = server.id;
  user_.plat_server_name = server.name;
  LoginCache::Set(LoginCache::PRVE_SRVER_ID, server.id);
  MainProber::Step(MainProber::STEP_CLICK_CONFIRM_LOGIN, user_.plat_name, server.id, server.ip, *port);
  Log(fmt::format("Login::OnLoginConfirm ip:{} , port:{}, name:{}, server_id:{}", server.ip, *port,
                  user_.plat_name, server.id));
  Connect(server.ip, *port);
}

bool ServerConnector::ResumeServer(const ServerList& list) {
  const std::string stored_id = LoginCache::Get(LoginCache::PRVE_SRVER_ID);
  ServerEntry server;
  if (const auto cross_server = LoginCache::GetCrossServer()) {
    // Address and port are enough here, because Connect takes nothing else from the entry.
    server = {.ip = cross_server->ip, .port = cross_server->port};
  } else if (const ServerEntry* listed = list.GetServerData(Json(stored_id).AsInt(list.GetLastLoginId()))) {
    server = *listed;
  } else {
    return false;
  }
  if (!CheckAddress(server.ip, server.port)) return false;
  // True means that there is a server to resume, not that an attempt was started: a connection
  // that stands or is under way is left alone.
  if (!IsBusy()) Connect(server.ip, server.port);
  return true;
}

void ServerConnector::Connect(const std::string& ip, int port) {
  MainProber::Step(MainProber::STEP_SERVER_LOGIN_BEG, user_.plat_name, user_.plat_server_id, ip, port);
  if (MainProber* prober = MainProber::Instance) {
    prober->server_id = user_.plat_server_id;
    MainProber::Step2(MainProber::RECORD_SERVER_LOGIN_BEG, prober->user_id, prober->server_id);
  }
  // A retry still pending for the former address would start a second attempt during this one. A
  // count left at 3 would give up after two more failures instead of five.
  CancelRetry();
  ResetConnectCount();
  // The address must be in place before the attempt, which is given only a timeout. Retry relies
  // on the same stored address.
  GameNet::Instance->SetGameServerInfo(ip, port);
  GameNet::Instance->AsyncConnectGameServer(FIRST_TIMEOUT);
}

std::optional<bool> ServerConnector::Retry() {
  return GameNet::Instance->AsyncConnectGameServer(RETRY_TIMEOUT);
}

void ServerConnector::OnConnectGameServer(bool is_succ) {
  CancelRetry();
  if (is_succ) return SendLoginReq();

  // The count is raised inside the log call, so removing this line would also remove the limit on
  // retries.
  Log("LoginController:OnConnectGameServer failed, attempt", ++game_server_connect_times_);
  // Failures 1 to 4 show the error and schedule another attempt; the fifth gives up and schedules
  // none. The count stays at 5, so if a later Retry fails without a reset, it gives up again at
  // once.
  if (game_server_connect_times_ >= MAX_ATTEMPTS) return on_give_up_();
  LoginDialogs::ShowError(Language::Text("Login", "ReconnectGameServer") +
                          std::to_string(game_server_connect_times_));
  retry_timer_ = GlobalTimerQuest->AddDelayTimer([this] { Retry(); }, RETRY_DELAY);
}

void ServerConnector::SendLoginReq() {
  CSLoginReq{.account = user_.plat_name,
             .password = Password(),
             .server_span_id = static_cast<uint32_t>(user_.plat_server_id),
             .server_id = static_cast<uint32_t>(user_.real_server_id),
             .sign = Settings::GetString(Settings::LOGIN_SIGN),
             .identity = Settings::GetString(Settings::LOGIN_IDENTITY)}
      .EncodeAndSend(GameNet::Instance->GetGameServerNetId());
  // Stored when the request is sent, without waiting for the server's answer. ServerList::Load
  // reads it back as the last login.
  PlatformAdapter::Instance->SaveShareValue(LastLoginServerKey(), std::to_string(user_.plat_server_id));
}

void ServerConnector::SendCreateAccountReq() {
  CSCreateAccountReq{.account = user_.plat_name,
                     .password = Password(),
                     .identity = Settings::GetString(Settings::LOGIN_IDENTITY)}
      .EncodeAndSend(GameNet::Instance->GetGameServerNetId());
}

}  // namespace ostrel
