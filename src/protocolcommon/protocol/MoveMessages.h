#pragma once

#include <cstdint>

#include "protocolcommon/BaseProtocolStruct.h"

// System 1: the main role's steps.
namespace ostrel {

// One step of the main role.
struct MoveStep {
  uint16_t pos_x = 0;  // The tile that the step leaves.
  uint16_t pos_y = 0;
  uint16_t dir = 0;          // The step's direction, 0 to 7.
  uint32_t client_time = 0;  // Whole seconds on the sender's frame clock.

  // The sender calls this with Status.NowTime just before it sends.
  void SetClientTime(double now_time);

  template <class IO>
  void Fields(IO& io) {
    io(pos_x, pos_y, dir, client_time);
  }
};

// Sent for every step; the server corrects a wrong one with SCRestPos.
struct CSMoveReq : ClientMessage<CSMoveReq, 1, 1>, MoveStep {
  using MoveStep::Fields;
};

// A running step.
struct CSRunReq : ClientMessage<CSRunReq, 1, 2>, MoveStep {
  using MoveStep::Fields;
};

using MoveMessages = MessageList<CSMoveReq, CSRunReq>;

}  // namespace ostrel
