#pragma once

#include <cstdint>

#include "protocolcommon/Identity.h"
#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// One item or stack, wherever it lies: bag, equipment, storage, trade or market.
struct ItemRecord {
  Identity series;
  uint16_t item_id = 0;
  uint8_t quality = 0;
  uint8_t strengthen_level = 0;
  uint16_t durability = 0;
  uint16_t durability_max = 0;
  int64_t num = 0;           // The count in the stack, or the far larger amount of a virtual item.
  int32_t expJadeValue = 0;  // The experience stored in an experience jade.
  uint16_t star = 0;
  uint32_t use_time = 0;
  int32_t smith_1 = 0;  // The five appraised attributes, each packed into one number.
  int32_t smith_2 = 0;
  int32_t smith_3 = 0;
  int32_t smith_4 = 0;
  int32_t smith_5 = 0;
  uint8_t is_bind = 0;
  int8_t lucky_value = 0;
  uint16_t smith_count = 0;
  int8_t deport_id = 0;
  int8_t hand_pos = 0;  // Of a worn bracelet or ring: 0 left, else right.
  uint8_t sharp = 0;
  uint8_t neicun_param = 0;

  // Not on the wire: where the message that carried the item places it.
  bool frombody = false;   // In the list of the main role's worn pieces.
  uint8_t storage_id = 0;  // Its storage page, from 1.
  int index = 0;           // Its place among another player's pieces, from 1.
  int office_level = 0;    // Of an office badge shown by the compose window: the office's level, from 1.

  // Not on the wire either: only an item link in a text carries these.
  int32_t flag = 0;
  int32_t slot_1 = 0;
  int32_t slot_2 = 0;
  int32_t slot_3 = 0;
  int32_t slot_4 = 0;
  int32_t slot_5 = 0;

  bool operator==(const ItemRecord&) const = default;

  template <class IO>
  void Fields(IO& io) {
    io(series, item_id, quality, strengthen_level, durability, durability_max);
    As<uint16_t>(io, num);
    io(expJadeValue, star, use_time, smith_1, smith_2, smith_3, smith_4, smith_5);
    Skip<int32_t, uint8_t>(io);
    io(is_bind, lucky_value, smith_count, deport_id, hand_pos, sharp, neicun_param);
  }
};

}  // namespace ostrel
