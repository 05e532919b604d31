#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ostrel {

using NetId = uint32_t;
inline constexpr NetId NO_NET_ID = 0xFFFFFFFF;

// The host's connections to game servers, carrying whole messages. Nothing here blocks, and the three
// handlers are called only from the host's frame, never from inside one of these operations or another
// handler.
class GameNetManager {
 public:
  static constexpr int NO_HANDLE = -1;

  using ConnectHandler = std::function<void(bool is_suc, int handle, NetId net_id)>;
  using RecvHandler = std::function<void(uint16_t msg_type, std::string_view body, NetId net_id)>;
  using DisconnectHandler = std::function<void(NetId net_id)>;

  // The first manager, or a stand-in for as long as that lives.
  static GameNetManager* getInstance() { return instance_; }

  GameNetManager(const GameNetManager&) = delete;
  GameNetManager& operator=(const GameNetManager&) = delete;
  virtual ~GameNetManager() {
    if (instance_ == this) instance_ = previous_;
  }

  // Answers the handle with which the connect handler will be called once, or NO_HANDLE.
  virtual int connectAsyn(const std::string& host, int port, int timeout_ms) = 0;

  // No further message of the connection is delivered; the disconnect handler follows.
  virtual void disconnect(NetId net_id) = 0;

  // False when there is no such connection or the message is too large.
  virtual bool send(NetId net_id, uint16_t msg_type, std::string_view body) = 0;

  void setConnectHandler(ConnectHandler handler) { on_connect_ = std::move(handler); }
  void setRecvHandler(RecvHandler handler) { on_recv_ = std::move(handler); }
  void setDisconnectHandler(DisconnectHandler handler) { on_disconnect_ = std::move(handler); }

 protected:
  explicit GameNetManager(bool is_stand_in = false) : previous_(instance_) {
    if (is_stand_in || instance_ == nullptr) instance_ = this;
  }

  void NotifyConnect(bool is_suc, int handle, NetId net_id) const {
    if (on_connect_) on_connect_(is_suc, handle, net_id);
  }
  void NotifyRecv(uint16_t msg_type, std::string_view body, NetId net_id) const {
    if (on_recv_) on_recv_(msg_type, body, net_id);
  }
  void NotifyDisconnect(NetId net_id) const {
    if (on_disconnect_) on_disconnect_(net_id);
  }

 private:
  static inline GameNetManager* instance_ = nullptr;

  GameNetManager* previous_;
  ConnectHandler on_connect_;
  RecvHandler on_recv_;
  DisconnectHandler on_disconnect_;
};

}  // namespace ostrel
