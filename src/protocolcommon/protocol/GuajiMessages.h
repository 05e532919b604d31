#pragma once

#include <cstdint>

#include "protocolcommon/BaseProtocolStruct.h"

// System 18: automatic fighting run by the server.
namespace ostrel {

// Starts or stops it.
struct CSGuajiReq : ClientMessage<CSGuajiReq, 18, 4> {
  uint8_t is_stop = 0;  // 0 starts.

  template <class IO>
  void Fields(IO& io) {
    io(is_stop);
  }
};

// Its state changed.
struct SCGuajiChange : ServerMessage<SCGuajiChange, 18, 4> {
  uint32_t is_stop = 0;

  template <class IO>
  void Fields(IO& io) {
    io(is_stop);
  }
};

using GuajiMessages = MessageList<CSGuajiReq, SCGuajiChange>;

}  // namespace ostrel
