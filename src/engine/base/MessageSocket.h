#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/MsgHandler.h"

namespace ostrel {

// Owns one file descriptor.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return fd_ >= 0; }
  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// One end of a game connection: framed messages over a connected, non-blocking TCP socket.
class MessageSocket {
 public:
  explicit MessageSocket(Descriptor socket);

  // Writes what the socket takes now and keeps the rest for Pump. False when closed, or too large a message.
  bool Send(uint16_t msg_type, std::string_view body);
  // Like Send, but keeps the message for the next Flush or Pump, so that many go out in one write.
  bool Queue(uint16_t msg_type, std::string_view body);
  // Writes what the socket takes of what waits.
  void Flush();

  // Sends what is waiting and reads a bounded amount. The bodies answered by Next so far end their life here.
  void Pump();

  // The next whole message. Those that arrived before the peer closed are still answered.
  std::optional<MsgHandler::Message> Next();

  // Ends the connection from this side; Next answers nothing more.
  void Close();
  // The same, without writing what waits to go out.
  void Drop();

  bool IsOpen() const { return static_cast<bool>(socket_); }
  bool HasOutput() const { return !output_.empty(); }
  int Fd() const { return socket_.Get(); }

 private:
  Descriptor socket_;
  MsgHandler input_;
  std::string output_;
  bool closed_here_ = false;
};

}  // namespace ostrel
