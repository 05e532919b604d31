/*
 * Keeps the pooled message objects in a map keyed by the address of their class's info, and points
 * a second table, by message type, at the registered ones. Arriving messages are found through
 * that table, while senders reach their object through the map, which creates it on first use.
 * Sending encodes into one shared buffer and hands a view of it to the sender callback.
 */
#include "protocolcommon/ProtocolPool.h"

#include <utility>

#include "protocolcommon/BaseProtocolStruct.h"

namespace ostrel {

void SendToServer(const MessageInfo& info, const void* message, std::optional<uint32_t> net_id) {
  if (ProtocolPool::Instance == nullptr) return Log(info.Name() + " not sent: there is no game connection");
  ProtocolPool::Instance->Send(info, message, net_id);
}

ProtocolPool::ProtocolPool(Sender sender) : Singleton(this, "ProtocolPool"), sender_(std::move(sender)) {}

ProtocolPool::~ProtocolPool() = default;

int ProtocolPool::Register(const MessageInfo& info) {
  if (GetProtocolByType(info.msg_type) != nullptr) {
    ErrorLog(fmt::format("协议重复注册 msg_type:{}", info.msg_type));
    return REFUSED;
  }
  auto stored = protocol_list_.find(&info);
  if (stored == protocol_list_.end()) {
    stored = protocol_list_.try_emplace(&info, info).first;
  } else {
    // A handler, or a sender, may still hold the object that the new one replaces.
    replaced_.push_back(std::exchange(stored->second.message, info.Create()));
  }
  // The table can hold this address because an unordered_map never moves its elements, even when
  // it rehashes.
  protocol_list_by_type_.Set(info.msg_type, &stored->second);
  return info.msg_type;
}

void ProtocolPool::Unregister(uint16_t msg_type) {
  // The map entry stays, so registering the class again takes the replacing branch.
  protocol_list_by_type_.Set(msg_type, nullptr);
}

ProtocolPool::Protocol& ProtocolPool::GetProtocol(const MessageInfo& info) {
  const auto found = protocol_list_.find(&info);
  if (found != protocol_list_.end()) return found->second;
  return protocol_list_.try_emplace(&info, info).first->second;
}

void ProtocolPool::Send(const MessageInfo& info, const void* message, std::optional<uint32_t> net_id) {
  send_buffer_.clear();
  if (!info.Encode(message, send_buffer_)) {
    return ErrorLog(info.Name() + " not sent: a text or a list is too long");
  }
  LogT("Send[", SysIdOf(info.msg_type), "  ", CmdIdOf(info.msg_type), "]");
  // The next send overwrites this buffer, so the callback must not keep the view after it returns.
  sender_(info.msg_type, send_buffer_, net_id);
}

}  // namespace ostrel
