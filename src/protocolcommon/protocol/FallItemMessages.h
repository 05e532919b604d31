#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 15: items dropped on the map.
namespace ostrel {

// Picks up a drop.
struct CSPickUpItemReq : ClientMessage<CSPickUpItemReq, 15, 9> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// A drop comes into sight.
struct SCVisibleObjEnterFallItem : ServerMessage<SCVisibleObjEnterFallItem, 15, 10> {
  int64_t obj_id = 0;
  std::string item_name;
  uint16_t item_id = 0;
  uint16_t item_num = 0;
  uint8_t item_type = 0;  // 0 is coins; MTYUANBAO with item id 0 is ingots.
  uint16_t level = 0;
  uint16_t pos_x = 0;  // In tiles.
  uint16_t pos_y = 0;
  uint16_t icon_id = 0;
  uint32_t color = 0;     // Of its name, 0xAARRGGBB.
  uint8_t is_remind = 0;  // 1 when it may be picked up automatically.
  int32_t dir = 0;

  // Not on the wire.
  int zhuanshen_level = 0;
  int quanghua_level = 0;
  int zhuan = 0;
  int lock_time = 0;
  int fall_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, item_name, item_id, item_num, item_type, level, pos_x, pos_y, icon_id, color, is_remind, dir);
  }
};

// A drop's protection has ended.
struct SCFallItemReviseTime : ServerMessage<SCFallItemReviseTime, 15, 12> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

using FallItemMessages = MessageList<CSPickUpItemReq, SCVisibleObjEnterFallItem, SCFallItemReviseTime>;

}  // namespace ostrel
