#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

enum class MessageDirection : uint8_t { TO_CLIENT, TO_SERVER };

constexpr uint16_t MakeMsgType(uint8_t sys_id, uint8_t cmd_id) {
  return static_cast<uint16_t>(cmd_id << 8 | sys_id);
}
constexpr int SysIdOf(uint16_t msg_type) {
  return msg_type & 0xFF;
}
constexpr int CmdIdOf(uint16_t msg_type) {
  return msg_type >> 8;
}

// An object of a message class that is known only through its MessageInfo.
using AnyMessage = std::unique_ptr<void, void (*)(void*)>;

// What code that serves every message class (the pool, the catalogue) knows of one. Its address is the
// identity of the class.
struct MessageInfo {
  const std::type_info* type;
  uint16_t msg_type;
  MessageDirection direction;
  void* (*create)();
  void (*destroy)(void* message);
  void (*fields)(void* message, MsgAdapter& io);
  void (*assign)(void* to, const void* from);
  // Decodes `body` over `message`, which a short or malformed body leaves as it was: `spare` keeps what it
  // was meanwhile. One call a message, whose copy, fields and check are inlined for the class.
  bool (*decode_over)(void* message, void* spare, std::string_view body);

  std::string Name() const;  // "SCRoleListAck".
  AnyMessage Create() const;

  // False for a short or malformed body. Bytes after the last field are ignored. Inline, as it runs once a
  // message.
  bool Decode(void* message, std::string_view body) const {
    MsgAdapter reader = MsgAdapter::Reader(body);
    fields(message, reader);
    return !reader.Failed();
  }
  // Appends to `body`. False when a text or a list is too long for its count.
  bool Encode(const void* message, std::string& body) const;
};

template <class M>
inline constexpr MessageInfo MESSAGE_INFO = {
    .type = &typeid(M),
    .msg_type = M::MSG_TYPE,
    .direction = M::DIRECTION,
    .create = []() -> void* { return new M(); },
    .destroy = [](void* message) { delete static_cast<M*>(message); },
    .fields = [](void* message, MsgAdapter& io) { static_cast<M*>(message)->Fields(io); },
    .assign = [](void* to, const void* from) { *static_cast<M*>(to) = *static_cast<const M*>(from); },
    .decode_over =
        [](void* message, void* spare, std::string_view body) {
          M& decoded = *static_cast<M*>(message);
          M& kept = *static_cast<M*>(spare);
          kept = decoded;
          MsgAdapter reader = MsgAdapter::Reader(body);
          decoded.Fields(reader);
          if (!reader.Failed()) return true;
          decoded = kept;
          return false;
        },
};

}  // namespace ostrel
