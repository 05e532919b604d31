#pragma once

#include <sys/socket.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/base/MessageSocket.h"

namespace ostrel {

// Opens one TCP connection without ever blocking: resolves the host, then tries its addresses in turn.
class ConnectAttempt {
 public:
  enum class State { PENDING, CONNECTED, FAILED };

  ConnectAttempt(const std::string& host, int port, int timeout_ms);

  State Poll();

  // Once CONNECTED.
  Descriptor TakeSocket() { return std::move(socket_); }

 private:
  struct Address {
    sockaddr_storage bytes;
    socklen_t size;
  };
  using Addresses = std::vector<Address>;

  static Addresses Resolve(const std::string& host, int port, int flags);
  State Advance();
  void Open(const Address& address);

  std::chrono::steady_clock::time_point deadline_;
  std::future<Addresses> lookup_;
  Addresses addresses_;
  size_t next_address_ = 0;
  Descriptor socket_;
};

}  // namespace ostrel
