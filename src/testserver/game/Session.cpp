/*
 * Takes a session's outgoing messages from their encoding to the socket and tallies them for the
 * log. Send encodes and passes on to SendBytes, which gives the message to the outbox while that
 * is holding and to Deliver otherwise. Deliver counts the message by type before it queues or
 * sends it, and LogSent later turns the counts into one line and starts them afresh.
 */
#include "testserver/game/Session.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "protocolcommon/catalogue/Catalogue.h"
#include "testserver/game/Outbox.h"

namespace ostrel::testserver {

Stage Session::GetStage() const {
  // The role is tested first, so a session with a role counts as in the world whatever its account
  // id is.
  if (role_id != 0) return Stage::IN_WORLD;
  return account_id != 0 ? Stage::LOGGED_IN : Stage::CONNECTED;
}

void Session::Send(const MessageInfo& info, const void* message) {
  std::string body;
  // A message that cannot be encoded is dropped with a log line; the caller is not told.
  if (info.Encode(message, body)) {
    SendBytes(info.msg_type, body);
  } else {
    LogMessage(info.direction, info.msg_type, "too long to send");
  }
}

void Session::SendBytes(uint16_t msg_type, std::string_view body) {
  if (outbox != nullptr && outbox->IsHolding()) return outbox->Hold(*this, msg_type, body);
  Deliver(msg_type, body);
}

void Session::Close() {
  // Held under the same condition as messages, since closing the socket at once would cut off
  // those still waiting in the outbox.
  if (outbox != nullptr && outbox->IsHolding()) return outbox->HoldClose(*this);
  socket.Close();
}

void Session::Deliver(uint16_t msg_type, std::string_view body) {
  const auto counted = std::ranges::find(unlogged_sent, msg_type, &std::pair<uint16_t, uint32_t>::first);
  if (counted != unlogged_sent.end()) {
    ++counted->second;
  } else {
    unlogged_sent.emplace_back(msg_type, 1);
  }
  told_in_turn = true;
  if (stats != nullptr) stats->Sent(msg_type, body);
  if (holds_output) {
    socket.Queue(msg_type, body);
  } else {
    socket.Send(msg_type, body);
  }
}

void Session::LogSent() {
  if (unlogged_sent.empty()) return;
  // Each type has one entry, so this orders the line by message type, whatever the order of
  // sending.
  std::ranges::sort(unlogged_sent);
  uint32_t count = 0;
  std::string kinds;
  for (const auto& [msg_type, times] : unlogged_sent) {
    const MessageInfo* info = FindMessage(MessageDirection::TO_CLIENT, msg_type);
    kinds += fmt::format("{}{}/{} {} x{}", kinds.empty() ? "" : ", ", SysIdOf(msg_type), CmdIdOf(msg_type),
                         info ? info->Name() : "?", times);
    count += times;
  }
  unlogged_sent.clear();
  Log("game", id, "out", fmt::format("{} messages: {}", count, kinds));
}

void Session::LogMessage(MessageDirection direction, uint16_t msg_type, std::string_view remark) const {
  const MessageInfo* info = FindMessage(direction, msg_type);
  std::string text = fmt::format("{}/{} {}", SysIdOf(msg_type), CmdIdOf(msg_type), info ? info->Name() : "?");
  if (!remark.empty()) text += fmt::format(": {}", remark);
  Log("game", id, direction == MessageDirection::TO_CLIENT ? "out" : "in", text);
}

}  // namespace ostrel::testserver
