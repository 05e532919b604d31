#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 250: the requests of the notice controller, neither answered, and the server's notices by result code
// and by text.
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

// A notice by result code: the notice controller shows the code's text of the result-code table, or tells the
// bag which currency is lacking.
struct SCNoticeNumAck : ServerMessage<SCNoticeNumAck, 250, 3> {
  int32_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// A notice the server words itself, shown as the notice controller shows a failure.
struct SCNoticeNumStr : ServerMessage<SCNoticeNumStr, 250, 4> {
  std::string notice_numstr;

  template <class IO>
  void Fields(IO& io) {
    io(notice_numstr);
  }
};

using SysMsgMessages = MessageList<CSGMCommand, CSQTEReq, SCNoticeNumAck, SCNoticeNumStr>;

}  // namespace ostrel
