#pragma once

#include <cstdint>

#include "protocolcommon/BaseProtocolStruct.h"

// System 0: how the objects in sight move. Positions are tiles; a direction outside 0 to 7 is invalid.
namespace ostrel {

// A character goes to a tile.
struct ObjStep {
  int64_t obj_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint16_t move_speed = 0;  // Milliseconds per tile, added to its own speed; 0 adds none.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, pos_x, pos_y, move_speed);
  }
};

// An object stands on a tile.
struct ObjPlacement {
  int64_t obj_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint8_t dir = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, pos_x, pos_y, dir);
  }
};

// A character is forced to a tile.
struct ObjPush {
  int64_t obj_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint16_t move_speed = 0;  // Milliseconds per tile.
  uint8_t frame = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, pos_x, pos_y, move_speed, frame);
  }
};

// An object shoots from one tile to another.
struct ObjLeap {
  int64_t obj_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint16_t target_pos_x = 0;
  uint16_t target_pos_y = 0;
  uint8_t dir = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, pos_x, pos_y, target_pos_x, target_pos_y, dir);
  }
};

// The same, with an interval.
struct TimedObjLeap : ObjLeap {
  int32_t interval = 0;

  template <class IO>
  void Fields(IO& io) {
    ObjLeap::Fields(io);
    io(interval);
  }
};

// Puts the main role back on a tile.
struct SCRestPos : ServerMessage<SCRestPos, 0, 8> {
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(pos_x, pos_y);
  }
};

// A character walks.
struct SCObjMove : ServerMessage<SCObjMove, 0, 9>, ObjStep {
  using ObjStep::Fields;
};

// A pet or another player is moved at once.
struct SCTransmitRole : ServerMessage<SCTransmitRole, 0, 14>, ObjPlacement {
  using ObjPlacement::Fields;
};

// A character runs.
struct SCObjRun : ServerMessage<SCObjRun, 0, 15>, ObjStep {
  using ObjStep::Fields;
};

// Any object jumps.
struct SCMomentMove : ServerMessage<SCMomentMove, 0, 27>, ObjPlacement {
  using ObjPlacement::Fields;
};

// A charge.
struct SCChongFeng : ServerMessage<SCChongFeng, 0, 30>, ObjLeap {
  using ObjLeap::Fields;
};

// A player gathers at a tile.
struct SCRoleGatherMonster : ServerMessage<SCRoleGatherMonster, 0, 36>, ObjPlacement {
  using ObjPlacement::Fields;
};

// Where a subordinate is.
struct SCXiaShuPosChange : ServerMessage<SCXiaShuPosChange, 0, 44> {
  int64_t obj_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  int32_t scene_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, pos_x, pos_y, scene_id);
  }
};

// An object is knocked away.
struct SCHitFly : ServerMessage<SCHitFly, 0, 50>, ObjLeap {
  using ObjLeap::Fields;
};

// A character is pushed forward.
struct SCObjMoveForward : ServerMessage<SCObjMoveForward, 0, 54>, ObjPush {
  using ObjPush::Fields;
};

// A character is pushed back.
struct SCObjMoveBack : ServerMessage<SCObjMoveBack, 0, 55>, ObjPush {
  using ObjPush::Fields;
};

// A charge with an interval.
struct SCChongFeng2 : ServerMessage<SCChongFeng2, 0, 61>, TimedObjLeap {
  using TimedObjLeap::Fields;
};

using SceneMoveMessages = MessageList<SCRestPos, SCObjMove, SCTransmitRole, SCObjRun, SCMomentMove,
                                      SCChongFeng, SCRoleGatherMonster, SCXiaShuPosChange, SCHitFly,
                                      SCObjMoveForward, SCObjMoveBack, SCChongFeng2>;

}  // namespace ostrel
