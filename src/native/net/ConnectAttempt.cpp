/*
 * Drives one connection forward through repeated calls of Poll. A numeric host is resolved in the
 * constructor; a name goes to a detached thread, whose future Advance checks without waiting. The
 * addresses are then tried over a non-blocking socket, the next one only after the last has
 * failed, and one deadline covers lookup and connecting together.
 */
#include "native/net/ConnectAttempt.h"

#include <netdb.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace ostrel {

ConnectAttempt::ConnectAttempt(const std::string& host, int port, int timeout_ms)
    : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms)),
      addresses_(Resolve(host, port, AI_NUMERICHOST)) {
  if (!addresses_.empty()) return;
  // A name lookup cannot be cancelled, so its thread is left to finish alone; it shares only the result.
  std::packaged_task<Addresses()> lookup([host, port] { return Resolve(host, port, 0); });
  // The future of a packaged_task, unlike that of std::async, does not wait in its destructor, so
  // the attempt can be destroyed while the lookup runs.
  lookup_ = lookup.get_future();
  std::thread(std::move(lookup)).detach();
}

ConnectAttempt::Addresses ConnectAttempt::Resolve(const std::string& host, int port, int flags) {
  const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return {};
  Addresses addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    Address& address = addresses.emplace_back();
    std::memcpy(&address.bytes, entry->ai_addr, entry->ai_addrlen);
    address.size = entry->ai_addrlen;
  }
  freeaddrinfo(found);
  return addresses;
}

ConnectAttempt::State ConnectAttempt::Poll() {
  const State state = Advance();
  // A connection that completes in this very call wins over an expired deadline.
  return state == State::PENDING && std::chrono::steady_clock::now() >= deadline_ ? State::FAILED : state;
}

ConnectAttempt::State ConnectAttempt::Advance() {
  if (lookup_.valid()) {
    if (lookup_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return State::PENDING;
    addresses_ = lookup_.get();
  }
  while (true) {
    if (socket_) {
      pollfd watched{.fd = socket_.Get(), .events = POLLOUT};
      if (poll(&watched, 1, 0) <= 0) return State::PENDING;
      int error = 0;
      socklen_t size = sizeof error;
      // A refused connection also ends the wait in poll, so SO_ERROR tells success from failure;
      // after a failure the loop moves on to the next address.
      if (getsockopt(socket_.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
        return State::CONNECTED;
      }
    }
    if (next_address_ == addresses_.size()) return State::FAILED;
    Open(addresses_[next_address_++]);
  }
}

void ConnectAttempt::Open(const Address& address) {
  socket_ = Descriptor(socket(address.bytes.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const auto* target = reinterpret_cast<const sockaddr*>(&address.bytes);
  if (socket_ && connect(socket_.Get(), target, address.size) != 0 && errno != EINPROGRESS) socket_ = {};
}

}  // namespace ostrel
