#include "native/net/SocketNetManager.h"

#include <utility>

#include "engine/base/MessageSocket.h"
#include "native/net/ConnectAttempt.h"

namespace ostrel {

SocketNetManager::SocketNetManager() = default;

SocketNetManager::~SocketNetManager() = default;

int SocketNetManager::connectAsyn(const std::string& host, int port, int timeout_ms) {
  if (host.empty() || port == 0 || !std::in_range<uint16_t>(port)) return NO_HANDLE;
  attempts_[++last_handle_] = std::make_unique<ConnectAttempt>(host, port, timeout_ms);
  return last_handle_;
}

void SocketNetManager::disconnect(NetId net_id) {
  if (const auto found = connections_.find(net_id); found != connections_.end()) found->second->Close();
}

bool SocketNetManager::send(NetId net_id, uint16_t msg_type, std::string_view body) {
  const auto found = connections_.find(net_id);
  return found != connections_.end() && found->second->Send(msg_type, body);
}

void SocketNetManager::Poll() {
  // In this order the end of an old connection is told before the result of the attempt that replaces it.
  PollConnections();
  PollAttempts();
}

void SocketNetManager::PollConnections() {
  for (auto entry = connections_.begin(); entry != connections_.end();) {
    const NetId net_id = entry->first;
    MessageSocket& socket = *entry->second;
    socket.Pump();
    while (const auto message = socket.Next()) NotifyRecv(message->msg_type, message->body, net_id);
    if (socket.IsOpen()) {
      ++entry;
    } else {
      entry = connections_.erase(entry);
      NotifyDisconnect(net_id);
    }
  }
}

void SocketNetManager::PollAttempts() {
  // An attempt that a handler starts waits for the next frame, or a retry that fails at once would never end.
  const int last_handle = last_handle_;
  for (auto entry = attempts_.begin(); entry != attempts_.end() && entry->first <= last_handle;) {
    const int handle = entry->first;
    const ConnectAttempt::State state = entry->second->Poll();
    if (state == ConnectAttempt::State::PENDING) {
      ++entry;
      continue;
    }
    const bool is_suc = state == ConnectAttempt::State::CONNECTED;
    const NetId net_id = is_suc ? static_cast<NetId>(handle) : NO_NET_ID;
    if (is_suc) connections_[net_id] = std::make_unique<MessageSocket>(entry->second->TakeSocket());
    entry = attempts_.erase(entry);
    NotifyConnect(is_suc, handle, net_id);
  }
}

}  // namespace ostrel
