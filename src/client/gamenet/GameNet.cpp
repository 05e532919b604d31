#include "client/gamenet/GameNet.h"

#include <algorithm>
#include <utility>

#include "client/Globals.h"
#include "client/events/LoginEventType.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr double SILENCE_SECONDS = 50;
constexpr double DELAY_FRESH_SECONDS = 10;
constexpr double MS_PER_SECOND = 1000;

}  // namespace

GameNet::GameNet() : Singleton(this, "GameNet") {
  if (!IsInstance()) return;
  net_manager_ = GameNetManager::getInstance();
  protocol_pool_ = std::make_unique<ProtocolPool>(
      [this](uint16_t msg_type, std::string_view body, std::optional<NetId> net_id) {
        net_manager_->send(net_id.value_or(recv_msg_net_id_), msg_type, body);
      });
  net_manager_->setRecvHandler(
      [this](uint16_t msg_type, std::string_view body, NetId net_id) { OnRecvMsg(msg_type, body, net_id); });
  net_manager_->setDisconnectHandler([this](NetId net_id) { OnDisconnect(net_id); });
  net_manager_->setConnectHandler([this](auto... args) { OnAsyncConnected(args...); });
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

GameNet::~GameNet() {
  if (!IsInstance()) return;
  DisconnectGameServer();
  net_manager_->setRecvHandler({});
  net_manager_->setDisconnectHandler({});
  // The host outlives a restart: an attempt that succeeds before the next GameNet exists must not stay open.
  net_manager_->setConnectHandler([manager = net_manager_](bool, int, NetId id) { manager->disconnect(id); });
}

void GameNet::SetGameServerInfo(std::string host_name, int host_port) {
  game_server_host_name_ = std::move(host_name);
  game_server_host_port_ = host_port;
}

std::optional<bool> GameNet::AsyncConnectGameServer(double timeout_seconds) {
  if (IsGameServerConnected() || IsGameServerInAsyncConnect()) {
    Log("重复连接游戏服");
    return false;
  }
  if (!game_server_host_name_) {
    Log("Please set game server info before async connect!");
    return std::nullopt;
  }
  game_server_async_handle_ = net_manager_->connectAsyn(*game_server_host_name_, game_server_host_port_,
                                                        ToInt(timeout_seconds * MS_PER_SECOND).value_or(0));
  if (!IsGameServerInAsyncConnect()) Log("ConnectAsyn failed in GameNet:AsyncConnectRoleServer");
  return IsGameServerInAsyncConnect();
}

void GameNet::DisconnectGameServer(std::string_view reason) {
  game_server_async_handle_ = GameNetManager::NO_HANDLE;
  if (!is_game_server_connected_) return;
  is_game_server_connected_ = false;
  disconnect_reason_ = reason;
  net_manager_->disconnect(game_server_net_id_);
}

void GameNet::RegisterMsgOperate(uint16_t msg_type, MsgOperate handler) {
  std::shared_ptr<const MsgOperate> owned =
      handler ? std::make_shared<const MsgOperate>(std::move(handler)) : nullptr;
  // A second GameNet, which is not the instance, has no pool.
  const ProtocolPool::Protocol* protocol =
      owned && protocol_pool_ ? protocol_pool_->GetProtocolByType(msg_type) : nullptr;
  routes_.Set(msg_type, {owned.get(), protocol});
  std::shared_ptr<const MsgOperate> old = msg_operates_.Get(msg_type);
  msg_operates_.Set(msg_type, std::move(owned));
  if (handling_ > 0 && old) retired_.push_back(std::move(old));
}

void GameNet::SetDelayTime(double delay) {
  delay_time_ = delay;
  delay_timer_ =
      GlobalTimerQuest->AddDelayTimer([this] { delay_time_ = STALE_DELAY_TIME; }, DELAY_FRESH_SECONDS);
}

void GameNet::HeartbeatSent() {
  if (answer_owed_) return;
  answer_owed_ = true;
  // The silence counts from the last message, or from the oldest heartbeat owed an answer when that is later.
  quiet_since_ = std::max(quiet_since_, Status.NowTime);
}

void GameNet::EnterBackground() {
  enter_background_time_ = Status.NowTime;
}

void GameNet::Update(double now_time, double /*elapse_time*/) {
  if (enter_background_time_ > 0) {
    // Messages that arrived since have moved the mark already, and it never lies in the future.
    const double away = now_time - enter_background_time_;
    quiet_since_ = std::min(quiet_since_ + away, now_time);
    enter_background_time_ = 0;
  }
  if (IS_IOS_OR_ANDROID && is_game_server_connected_ && answer_owed_ &&
      quiet_since_ + SILENCE_SECONDS < now_time) {
    quiet_since_ = now_time;
    GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_SILENT);
  }
}

void GameNet::OnAsyncConnected(bool is_suc, int handle, NetId net_id) {
  if (handle != game_server_async_handle_) return net_manager_->disconnect(net_id);
  game_server_async_handle_ = GameNetManager::NO_HANDLE;
  is_game_server_connected_ = is_suc;
  game_server_net_id_ = recv_msg_net_id_ = net_id;
  // A reason given for the connection before, whose end has not been told, is not this one's.
  disconnect_reason_ = DISCONNECT_REASON_NORMAL;
  quiet_since_ = Status.NowTime;
  answer_owed_ = false;
  Log(fmt::format("Async Connect to game server Ret: status {}  net_id:{}", is_suc, net_id));
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_CONNECTED, is_suc);
}

// Inline, as it runs once a message; what is logged is out of line.
inline void GameNet::OnRecvMsg(uint16_t msg_type, std::string_view body, NetId net_id) {
  quiet_since_ = Status.NowTime;
  recv_msg_net_id_ = net_id;

  const Route route = routes_.Get(msg_type);
  if (route.handler == nullptr) return DropUnknown(msg_type, '.');
  // A type taken in the pool after its handler was set.
  const ProtocolPool::Protocol* protocol =
      route.protocol != nullptr ? route.protocol : protocol_pool_->GetProtocolByType(msg_type);
  if (protocol == nullptr) return DropUnknown(msg_type, '!');

  LogT("OnRecvMsg[", SysIdOf(msg_type), "  ", CmdIdOf(msg_type), "]");
  if (!protocol->Decode(body)) return DropMalformed(*protocol, msg_type, body);
  struct Handling {
    GameNet& net;
    explicit Handling(GameNet& net) : net(net) { ++net.handling_; }
    ~Handling() {
      if (--net.handling_ == 0 && !net.retired_.empty()) net.retired_.clear();
    }
  } handling(*this);
  (*route.handler)(protocol->message.get());
}

void GameNet::DropUnknown(uint16_t msg_type, char mark) {
  Log(fmt::format("====Unknow protocol:[{}  {}]{}{}", SysIdOf(msg_type), CmdIdOf(msg_type), mark, msg_type));
}

void GameNet::DropMalformed(const ProtocolPool::Protocol& protocol, uint16_t msg_type,
                            std::string_view body) {
  ErrorLog(fmt::format("short or malformed message dropped: {} [{}  {}], {} bytes", protocol.info->Name(),
                       SysIdOf(msg_type), CmdIdOf(msg_type), body.size()));
}

void GameNet::OnDisconnect(NetId net_id) {
  // The end of another connection, such as an abandoned attempt's, must not take the reason that the game
  // connection's own end is about to carry.
  if (net_id != game_server_net_id_) return;
  const std::string reason = std::exchange(disconnect_reason_, std::string(DISCONNECT_REASON_NORMAL));
  is_game_server_connected_ = false;
  game_server_net_id_ = NO_NET_ID;
  Log("disconnect from role server!");
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_DISCONNECTED, reason);
}

}  // namespace ostrel
