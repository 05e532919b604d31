/*
 * Plays the server's side of a connection by hand: the client's attempts and messages only pile up
 * in lists, and a test decides the outcome by calling `Accept`, `Refuse` or `Drop`.
 */
#include "support/FakeGameServer.h"

#include <utility>

namespace ostrel::test {

void FakeGameServer::Accept() {
  // The count names the newest attempt: after two attempts, both handle and net id are 2.
  const int handle = static_cast<int>(attempts_.size());
  net_id_ = handle;
  is_open_ = true;
  NotifyConnect(true, handle, net_id_);
}

void FakeGameServer::Refuse() {
  NotifyConnect(false, static_cast<int>(attempts_.size()), NO_NET_ID);
}

void FakeGameServer::Drop() {
  is_open_ = false;
  // `disconnect` leaves the id in place, so a later `Drop` can still report which connection
  // ended.
  NotifyDisconnect(std::exchange(net_id_, NO_NET_ID));
}

int FakeGameServer::connectAsyn(const std::string& host, int port, int timeout_ms) {
  if (host.empty()) return NO_HANDLE;
  attempts_.push_back({host, port, timeout_ms});
  return static_cast<int>(attempts_.size());
}

void FakeGameServer::disconnect(NetId net_id) {
  if (net_id == net_id_) is_open_ = false;
}

bool FakeGameServer::send(NetId net_id, uint16_t msg_type, std::string_view body) {
  if (!is_open_ || net_id != net_id_) return false;
  sent_.push_back({net_id, msg_type, std::string(body)});
  return true;
}

ConnectedGameServer::ConnectedGameServer() {
  net_.SetGameServerInfo("fake", 1);
  net_.AsyncConnectGameServer(1);
  Accept();
}

}  // namespace ostrel::test
