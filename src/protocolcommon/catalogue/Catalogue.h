#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// The index of every message class, for tools and tests. The client itself finds messages through the pool.
namespace ostrel {

using Catalogue = std::vector<const MessageInfo*>;

const Catalogue& AllMessages();

// Null when there is no such class. Of requests that share a type, the first listed is answered.
const MessageInfo* FindMessage(std::string_view name);
const MessageInfo* FindMessage(MessageDirection direction, uint16_t msg_type);

// The sections of the index; each is a source file of its own, so that they compile side by side.
void AddLoginMessages(Catalogue& catalogue);
void AddCoreMessages(Catalogue& catalogue);
void AddSocialMessages(Catalogue& catalogue);
void AddFeatureMessages(Catalogue& catalogue);
void AddActivityMessages(Catalogue& catalogue);

template <class... Messages>
void AddMessages(Catalogue& catalogue, MessageList<Messages...>) {
  catalogue.insert(catalogue.end(), {&MESSAGE_INFO<Messages>...});
}

}  // namespace ostrel
