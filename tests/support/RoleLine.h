#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/MessageSocket.h"
#include "testserver/game/Game.h"
#include "testserver/game/Session.h"

namespace ostrel::test {

// One client's line to a game served in the process: a socket pair whose near end is a session in
// `game.sessions` for the role, and whose far end reads what the game sends that client. Entering the world
// is a separate step, since some fixtures serve a role that never enters or enters later.
class RoleLine {
 public:
  RoleLine(testserver::Game& game, testserver::Role& role, int session_id = 1) : game_(game), role_(role) {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session_ = &game.sessions.emplace_back(
        testserver::Session{.id = session_id, .socket = MessageSocket(Descriptor(ends[0]))});
    session_->account_id = role.account_id;
    session_->role_id = role.id;
    peer_ = std::make_unique<MessageSocket>(Descriptor(ends[1]));
  }
  RoleLine(const RoleLine&) = delete;
  RoleLine& operator=(const RoleLine&) = delete;

  // Brings the role into the world as a login does, and drops what that sent.
  void Enter() {
    game_.role_entering.Emit(session_, &role_);
    game_.role_entered.Emit(session_, &role_);
    Take();
  }

  // Serves `request` as if the client had sent it.
  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(request.Encode(body));
    game_.Dispatch(*session_, M::MSG_TYPE, body);
  }

  // The types of what has arrived since the last call; the bodies are kept for Last.
  std::vector<uint16_t> Take() {
    received_.clear();
    peer_->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer_->Next()) {
      types.push_back(message->msg_type);
      received_.emplace_back(message->msg_type, message->body);
    }
    return types;
  }

  // What the last Take read, type and body of each message in order, as one text to compare.
  std::string Read() const {
    std::string read;
    for (const auto& [msg_type, body] : received_) read += std::to_string(msg_type) + ":" + body + "\n";
    return read;
  }

  // The last message of type M among those the last Take read (a default one where there was none).
  template <class M>
  M Last() const {
    M message;
    for (const auto& [msg_type, body] : received_)
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(message.Decode(body));
    return message;
  }

  // The same, decoded over `seed`, for a message whose reader goes by state the client holds.
  template <class M>
  M LastOver(M seed) const {
    for (const auto& [msg_type, body] : received_)
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(seed.Decode(body));
    return seed;
  }

  // Every message of type M among those the last Take read, in order.
  template <class M>
  std::vector<M> All() const {
    std::vector<M> messages;
    for (const auto& [msg_type, body] : received_)
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(messages.emplace_back().Decode(body));
    return messages;
  }

  // Whether the last Take read a message of type M.
  template <class M>
  bool Received() const {
    for (const auto& message : received_)
      if (message.first == M::MSG_TYPE) return true;
    return false;
  }

  testserver::Session& Session() { return *session_; }

 private:
  testserver::Game& game_;
  testserver::Role& role_;
  testserver::Session* session_ = nullptr;
  std::unique_ptr<MessageSocket> peer_;
  std::vector<std::pair<uint16_t, std::string>> received_;
};

}  // namespace ostrel::test
