#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/MsgTypeTable.h"
#include "protocolcommon/ProtocolPool.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"
#include "native/net/GameNetManager.h"

namespace ostrel {

// The one connection to the game server: opens and closes it, tells the outcome through LoginEventType, and
// decodes each arriving message for the handler of its type. It owns the ProtocolPool.
class GameNet : public Singleton<GameNet>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 6;

  static constexpr std::string_view DISCONNECT_REASON_SILENT_LOGIN = "silent_login";
  static constexpr std::string_view DISCONNECT_REASON_MULTI_LOGIN = "multi_login";
  static constexpr std::string_view DISCONNECT_REASON_BE_DEL = "be_delete";
  static constexpr std::string_view DISCONNECT_REASON_NORMAL = "normal";

  // Takes the pooled object of its type. Features register through BaseController, which checks the class.
  using MsgOperate = std::function<void(const void* message)>;

  GameNet();
  ~GameNet() override;

  void SetGameServerInfo(std::string host_name, int host_port);

  // True when an attempt has begun; GAME_SERVER_CONNECTED follows. Nothing when no address was set.
  std::optional<bool> AsyncConnectGameServer(double timeout_seconds);

  // Closes the connection, after which GAME_SERVER_DISCONNECTED carries `reason`, or abandons an attempt.
  void DisconnectGameServer(std::string_view reason = DISCONNECT_REASON_NORMAL);

  bool IsGameServerConnected() const { return is_game_server_connected_; }
  bool IsGameServerInAsyncConnect() const { return game_server_async_handle_ != GameNetManager::NO_HANDLE; }
  NetId GetGameServerNetId() const { return game_server_net_id_; }

  // Replaces the handler of the type; an empty one removes it.
  void RegisterMsgOperate(uint16_t msg_type, MsgOperate handler);

  // The seconds that the last heartbeat took; a measure that is not renewed goes stale.
  void SetDelayTime(double delay);
  double GetDelayTime() const { return delay_time_; }

  // The two ends of a heartbeat. Phones warn of the server's silence only while it owes an answer: between
  // heartbeats a quiet connection is a healthy one.
  void HeartbeatSent();
  void HeartbeatAnswered() { answer_owed_ = false; }

  // Time in the background does not count as the server's silence.
  void EnterBackground();
  void EnterForeground() {}

  void Update(double now_time, double elapse_time) override;

 private:
  static constexpr double STALE_DELAY_TIME = 10;

  void OnAsyncConnected(bool is_suc, int handle, NetId net_id);
  // What an arriving message of one type goes through, found by one look-up: its handler and the pool's
  // object it is decoded over, taken when the handler was set.
  struct Route {
    const MsgOperate* handler = nullptr;
    const ProtocolPool::Protocol* protocol = nullptr;
  };

  void OnRecvMsg(uint16_t msg_type, std::string_view body, NetId net_id);
  // The message has no handler (`mark` '.') or no pooled object ('!'), or it is short or malformed.
  static void DropUnknown(uint16_t msg_type, char mark);
  static void DropMalformed(const ProtocolPool::Protocol& protocol, uint16_t msg_type, std::string_view body);
  void OnDisconnect(NetId net_id);

  GameNetManager* net_manager_ = nullptr;
  std::unique_ptr<ProtocolPool> protocol_pool_;
  // Looked up per message, with plain pointers, which cost no reference count. The handlers are owned in
  // msg_operates_; one replaced or removed while a message is being handled waits in retired_ until the
  // outermost handler returns, so that a handler survives its own replacement.
  MsgTypeTable<Route> routes_;
  MsgTypeTable<std::shared_ptr<const MsgOperate>> msg_operates_;
  std::vector<std::shared_ptr<const MsgOperate>> retired_;
  int handling_ = 0;  // How deep handlers run within one another.

  std::optional<std::string> game_server_host_name_;
  int game_server_host_port_ = 0;
  bool is_game_server_connected_ = false;
  int game_server_async_handle_ = GameNetManager::NO_HANDLE;
  NetId game_server_net_id_ = NO_NET_ID;
  NetId recv_msg_net_id_ = 0;
  std::string disconnect_reason_{DISCONNECT_REASON_NORMAL};

  // The later of the last message and the oldest heartbeat not answered yet.
  double quiet_since_ = 0;
  bool answer_owed_ = false;
  double enter_background_time_ = 0;
  double delay_time_ = STALE_DELAY_TIME;
  Subscription delay_timer_;
};

}  // namespace ostrel
