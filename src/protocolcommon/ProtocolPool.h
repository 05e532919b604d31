#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocolcommon/MessageInfo.h"
#include "protocolcommon/MsgTypeTable.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// One object of each message class for the whole run. A sender that takes the pooled object finds the values
// of the last send in it, and every arriving message is decoded over the last one of its type.
class ProtocolPool : public Singleton<ProtocolPool> {
 public:
  static constexpr int REFUSED = -1;

  // Where `EncodeAndSend` delivers.
  using Sender =
      std::function<void(uint16_t msg_type, std::string_view body, std::optional<uint32_t> net_id)>;

  struct Protocol {
    explicit Protocol(const MessageInfo& info)
        : info(&info), decode_over(info.decode_over), message(info.Create()), backup(info.Create()) {}

    // Decodes `body` over the message. A short or malformed body leaves the message as it was, so that the
    // fields a later message of the type does not carry keep their values.
    bool Decode(std::string_view body) const { return decode_over(message.get(), backup.get(), body); }

    const MessageInfo* info;
    decltype(MessageInfo::decode_over) decode_over;  // The class's, beside the objects it works on.
    AnyMessage message;
    AnyMessage backup;  // The message before the decode under way.
  };

  explicit ProtocolPool(Sender sender);
  ~ProtocolPool();

  // Gives a server-to-client class a fresh object that is also found by its type. Answers the type, or
  // REFUSED when a class holds that type already.
  template <class M>
  int Register() {
    static_assert(M::DIRECTION == MessageDirection::TO_CLIENT, "requests are found by class, never by type");
    return Register(MESSAGE_INFO<M>);
  }
  int Register(const MessageInfo& info);

  // Frees the type for another registration. The object stays: a handler may still be reading it.
  void Unregister(uint16_t msg_type);

  template <class M>
  M& GetProtocol() {
    return *static_cast<M*>(GetProtocol(MESSAGE_INFO<M>).message.get());
  }
  const Protocol* GetProtocolByType(uint16_t msg_type) const { return protocol_list_by_type_.Get(msg_type); }

  void Send(const MessageInfo& info, const void* message, std::optional<uint32_t> net_id);

 private:
  Protocol& GetProtocol(const MessageInfo& info);

  std::unordered_map<const MessageInfo*, Protocol> protocol_list_;
  MsgTypeTable<const Protocol*> protocol_list_by_type_;
  std::vector<AnyMessage> replaced_;  // Kept for the rest of the run, as the pool keeps every object.
  Sender sender_;
  std::string send_buffer_;
};

}  // namespace ostrel
