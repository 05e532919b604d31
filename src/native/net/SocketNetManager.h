#pragma once

#include <map>
#include <memory>

#include "native/net/GameNetManager.h"

namespace ostrel {

class ConnectAttempt;
class MessageSocket;

// Game connections over TCP, for every backend.
class SocketNetManager : public GameNetManager {
 public:
  SocketNetManager();
  ~SocketNetManager() override;

  int connectAsyn(const std::string& host, int port, int timeout_ms) override;
  void disconnect(NetId net_id) override;
  bool send(NetId net_id, uint16_t msg_type, std::string_view body) override;

  // Moves the bytes and calls the handlers; the host calls it once a frame.
  void Poll();

 private:
  void PollConnections();
  void PollAttempts();

  // Maps, because handlers add to them while they are being walked. An attempt's handle becomes its net id.
  std::map<int, std::unique_ptr<ConnectAttempt>> attempts_;
  std::map<NetId, std::unique_ptr<MessageSocket>> connections_;
  int last_handle_ = 0;
};

}  // namespace ostrel
