/*
 * Moves framed messages through a non-blocking socket, with a buffer on each side. Queue fills the
 * output and Flush sends what the socket takes; Pump flushes, then feeds received bytes to the
 * parser that Next reads from. The owner has to keep calling Pump, since nothing here waits for
 * the socket.
 */
#include "engine/base/MessageSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr size_t READ_SIZE = 16 * 1024;
// Bounds one Pump to 16 reads of 16 KiB, 256 KiB in all, so that a busy peer cannot hold the
// caller.
constexpr int MAX_READS_PER_PUMP = 16;
constexpr size_t MAX_WAITING_OUTPUT = 16 * MsgHandler::MAX_FRAME_SIZE;

bool ShouldRetry() {
  return errno == EAGAIN || errno == EINTR;
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

MessageSocket::MessageSocket(Descriptor socket) : socket_(std::move(socket)) {
  const int enabled = 1;
  setsockopt(Fd(), IPPROTO_TCP, TCP_NODELAY, &enabled, sizeof enabled);
}

bool MessageSocket::Send(uint16_t msg_type, std::string_view body) {
  if (!Queue(msg_type, body)) return false;
  Flush();
  return true;
}

bool MessageSocket::Queue(uint16_t msg_type, std::string_view body) {
  if (!IsOpen() || !MsgHandler::WriteFrame(output_, msg_type, body)) return false;
  if (output_.size() <= MAX_WAITING_OUTPUT) return true;
  // What is kept is written first.
  Flush();
  // Still over 16 MiB after a flush means that the peer is not reading, so the connection ends
  // rather than the buffer growing on.
  if (output_.size() <= MAX_WAITING_OUTPUT) return true;
  ErrorLog("the other end of a game connection has stopped reading");
  Close();
  return false;
}

void MessageSocket::Flush() {
  if (!IsOpen() || output_.empty()) return;
  const ssize_t sent = send(Fd(), output_.data(), output_.size(), MSG_NOSIGNAL);
  if (sent >= 0) {
    // A send may be partial; the unsent tail stays for the next Flush.
    output_.erase(0, sent);
  } else if (!ShouldRetry()) {
    // Reading finds the end of the connection, after the peer's last words.
    output_.clear();
  }
}

void MessageSocket::Pump() {
  Flush();
  char buffer[READ_SIZE];
  for (int reads = 0; IsOpen() && reads < MAX_READS_PER_PUMP; ++reads) {
    const ssize_t size = recv(Fd(), buffer, sizeof buffer, 0);
    if (size < 0 && ShouldRetry()) return;
    if (size > 0) {
      input_.Feed({buffer, static_cast<size_t>(size)});
    } else {
      // Drops the descriptor but not the input, so Next still answers whole messages received
      // before the end.
      socket_ = {};
    }
  }
}

std::optional<MsgHandler::Message> MessageSocket::Next() {
  if (closed_here_) return std::nullopt;
  const auto message = input_.Next();
  if (input_.IsBroken()) {
    Close();
  } else if (!message && !IsOpen() && input_.PendingSize() > 0) {
    Log("a game connection ended in the middle of a message");
  }
  return message;
}

void MessageSocket::Close() {
  Flush();
  Drop();
}

void MessageSocket::Drop() {
  output_.clear();
  socket_ = {};
  closed_here_ = true;
}

}  // namespace ostrel
