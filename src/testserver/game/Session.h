#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocolcommon/MessageInfo.h"
#include "engine/base/MessageSocket.h"
#include "testserver/game/GameStats.h"

namespace ostrel::testserver {

class Outbox;

// How far a connection has come; each request is served from one of these on.
enum class Stage { CONNECTED, LOGGED_IN, IN_WORLD };

// One connected client.
struct Session {
  Stage GetStage() const;

  template <class M>
  void Send(const M& message) {
    static_assert(M::DIRECTION == MessageDirection::TO_CLIENT);
    Send(MESSAGE_INFO<M>, &message);
  }
  void Send(const MessageInfo& info, const void* message);
  // Sends at once, or holds in `outbox` while a request is served there.
  void SendBytes(uint16_t msg_type, std::string_view body);
  // Puts a message in the socket's way out.
  void Deliver(uint16_t msg_type, std::string_view body);
  // Ends the connection after what it was sent, which a request under way may still take back.
  void Close();

  // Writes a line of the server's log about one message. The fields stay out: some are secrets.
  void LogMessage(MessageDirection direction, uint16_t msg_type, std::string_view remark = {}) const;
  // Writes one line of the server's log that counts the messages sent since the last such line, by kind;
  // nothing when there are none. A line for every message sent would cost more than the messages.
  void LogSent();

  int id = 0;
  MessageSocket socket;
  uint32_t account_id = 0;     // 0 before the login.
  uint32_t role_id = 0;        // 0 outside the world.
  GameStats* stats = nullptr;  // Where what it is sent is counted, when it is.
  Outbox* outbox = nullptr;    // The game's, once it has served the session a request.
  // What it is sent waits in the socket for the game's loop to write it, so that many messages to one client
  // go out in one write; otherwise each goes out at once.
  bool holds_output = false;
  // Set by each message sent, and cleared by the game's loop at the start of each turn: what the client was
  // told in the turn, which a turn the store could not commit takes back.
  bool told_in_turn = false;
  // The last write left part of what waits: the rest goes as soon as the socket takes more.
  bool is_output_blocked = false;
  // By message type, the messages sent since the last LogSent: a short list, looked through at every message
  // sent, where a tree's nodes cost a cache miss each in a crowd of sessions.
  std::vector<std::pair<uint16_t, uint32_t>> unlogged_sent;
};

}  // namespace ostrel::testserver
