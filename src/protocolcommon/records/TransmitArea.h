#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/NumberedList.h"

namespace ostrel {

// One destination of a teleport NPC or of the transport stone.
struct TransmitButton {
  int32_t scene_id = 0;
  std::string btn_name;
  std::string func_name;  // For CSNpcTalkReq.
  uint16_t level = 0;     // The level needed; when 0, `circle` counts.
  uint8_t circle = 0;     // The reincarnations needed.
  uint8_t area = 0;       // Not on the wire: the place of its area in SCTransmitDialog, from 1.
  uint8_t index = 0;      // Not on the wire: its place in the area, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(scene_id, btn_name, func_name, level, circle);
  }
};

// A titled group of destinations.
struct TransmitArea {
  std::string title;
  std::vector<TransmitButton> btn_list;

  template <class IO>
  void Fields(IO& io) {
    io(title);
    NumberedList<uint8_t>(io, btn_list, &TransmitButton::index);
  }
};

}  // namespace ostrel
