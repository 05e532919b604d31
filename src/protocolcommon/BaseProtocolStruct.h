#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocolcommon/Identity.h"
#include "protocolcommon/MessageInfo.h"
#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// Encodes `message` and hands it to the connection that owns the ProtocolPool.
void SendToServer(const MessageInfo& info, const void* message, std::optional<uint32_t> net_id);

// Base of every message class; README.md tells how to write one. It adds neither data nor virtual functions,
// so a message stays a plain aggregate: `SCHeartBeatAck{.server_time = 5}`.
template <class Self, uint8_t SYS, uint8_t CMD>
struct BaseProtocolStruct {
  static constexpr uint16_t MSG_TYPE = MakeMsgType(SYS, CMD);

  static constexpr int GetSysId() { return SYS; }
  static constexpr int GetCmdId() { return CMD; }

  // A message without fields declares nothing.
  void Fields(MsgAdapter&) {}

  bool Decode(std::string_view body) { return MESSAGE_INFO<Self>.Decode(static_cast<Self*>(this), body); }
  bool Encode(std::string& body) const {
    return MESSAGE_INFO<Self>.Encode(static_cast<const Self*>(this), body);
  }
};

// A message from the server to the client.
template <class Self, uint8_t SYS, uint8_t CMD>
struct ServerMessage : BaseProtocolStruct<Self, SYS, CMD> {
  static_assert(SYS != 0 || CMD != 0, "a message without numbers must not take type 0");
  static constexpr MessageDirection DIRECTION = MessageDirection::TO_CLIENT;
};

// A message from the client to the server.
template <class Self, uint8_t SYS, uint8_t CMD>
struct ClientMessage : BaseProtocolStruct<Self, SYS, CMD> {
  static constexpr MessageDirection DIRECTION = MessageDirection::TO_SERVER;

  // Without a net id, on the connection that the last message came from.
  void EncodeAndSend(std::optional<uint32_t> net_id = std::nullopt) const {
    SendToServer(MESSAGE_INFO<Self>, static_cast<const Self*>(this), net_id);
  }
};

// The classes of one header, for the catalogue.
template <class... Messages>
struct MessageList {};

}  // namespace ostrel
