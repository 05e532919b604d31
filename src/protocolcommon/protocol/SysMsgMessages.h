#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 250: the requests of the notice controller. Neither is answered.
namespace ostrel {

// A game master's command, typed in the chat. Only the server decides who may give one.
struct CSGMCommand : ClientMessage<CSGMCommand, 250, 1> {
  std::string type;
  std::string command;

  template <class IO>
  void Fields(IO& io) {
    io(type, command);
  }
};

// How a quick-time event ended.
struct CSQTEReq : ClientMessage<CSQTEReq, 250, 2> {
  int32_t qte_type = 0;    // A QteType.
  int32_t qte_result = 0;  // 1 for success.

  template <class IO>
  void Fields(IO& io) {
    io(qte_type, qte_result);
  }
};

using SysMsgMessages = MessageList<CSGMCommand, CSQTEReq>;

}  // namespace ostrel
