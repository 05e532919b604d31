#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"

// System 4: the timed effects on scene characters. A character holds one buff per pair of type and group.
namespace ostrel {

// Adds a buff, or replaces the one of the same type and group.
struct SCAddBuff : ServerMessage<SCAddBuff, 4, 1> {
  int64_t obj_id = 0;
  uint16_t buff_id = 0;
  uint8_t buff_type = 0;  // A GAME_ATTRIBUTE_TYPE.
  uint8_t buff_group = 0;
  Countdown buff_time;  // See BuffTime.
  std::string buff_name;
  int32_t buff_value = 0;  // See BuffValue.
  uint16_t buff_cycle = 0;
  uint8_t buff_icon = 0;
  uint8_t buff_display = 0;
  int32_t buff_param1 = 0;
  int32_t buff_param2 = 0;
  int32_t buff_param3 = 0;
  uint8_t buff_debuff = 0;

  static constexpr uint8_t UNTIMED_TYPE = 139;  // Its `buff_time` is no countdown.

  // The frame-clock time at which a buff that arrives at `now_time` ends; 0 or less for never.
  double BuffTime(double now_time) const {
    return buff_type == UNTIMED_TYPE ? buff_time.seconds : CommonReader::ReadCD(buff_time, now_time);
  }
  double BuffValue() const { return CommonReader::ReadObjBuffAttr(buff_type, buff_value); }

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, buff_id, buff_type, buff_group, buff_time, buff_name);
    Skip<uint8_t>(io);
    io(buff_value, buff_cycle, buff_icon, buff_display, buff_param1, buff_param2, buff_param3, buff_debuff);
  }
};

// Removes the buff of one type and group.
struct SCDelBuff : ServerMessage<SCDelBuff, 4, 2> {
  int64_t obj_id = 0;
  uint8_t buff_type = 0;
  uint8_t buff_group = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, buff_type, buff_group);
  }
};

// Removes the buffs of one type, whatever their group.
struct SCDelBuffByType : ServerMessage<SCDelBuffByType, 4, 3> {
  int64_t obj_id = 0;
  uint8_t buff_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, buff_type);
  }
};

// Sets a buff's strength.
struct SCUpdateBuffValue : ServerMessage<SCUpdateBuffValue, 4, 5> {
  int64_t obj_id = 0;
  uint16_t buff_id = 0;
  uint32_t buff_value = 0;  // Taken as it is, also for a fractional type.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, buff_id, buff_value);
  }
};

using BuffMessages = MessageList<SCAddBuff, SCDelBuff, SCDelBuffByType, SCUpdateBuffValue>;

}  // namespace ostrel
