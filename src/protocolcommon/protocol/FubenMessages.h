#pragma once

#include <cstdint>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/FubenType.h"

// System 20: entering, leaving and sweeping dungeons. A `fuben_type` is a FubenType.
namespace ostrel {

// How the reward of a material dungeon is drawn.
namespace FuBenDrawType {
inline constexpr int CommonDraw = 1;
inline constexpr int GoldDraw = 2;
}  // namespace FuBenDrawType

// How often a dungeon may be entered.
struct FubenEnterEntry {
  int32_t fuben_id = 0;
  uint8_t fuben_type = 0;
  uint8_t rest_enter_times = 0;
  uint8_t total_enter_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, fuben_type, rest_enter_times, total_enter_times);
  }
};

// Enters a dungeon.
struct CSGEnterFubenReq : ClientMessage<CSGEnterFubenReq, 20, 8> {
  int32_t fuben_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id);
  }
};

// Leaves a dungeon.
struct CSExitFubenAsk : ClientMessage<CSExitFubenAsk, 20, 10> {
  int32_t fuben_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id);
  }
};

// The player left a dungeon.
struct SCFuBenExit : ServerMessage<SCFuBenExit, 20, 10> {
  int32_t fuben_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id);
  }
};

// Asks for the entries left.
struct CSGetFubenEnterInfo : ClientMessage<CSGetFubenEnterInfo, 20, 11> {};

// The entries left of every dungeon.
struct SCFuBenEnterInfo : ServerMessage<SCFuBenEnterInfo, 20, 11> {
  std::vector<FubenEnterEntry> fuben_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, fuben_list);
  }
};

// The entries left of one dungeon changed.
struct SCFuBenEnterTimers : ServerMessage<SCFuBenEnterTimers, 20, 12> {
  uint16_t fuben_id = 0;
  uint8_t rest_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, rest_times);
  }
};

// The monsters killed so far in the current dungeon.
struct SCFuBenKillMonsterInfo : ServerMessage<SCFuBenKillMonsterInfo, 20, 14> {
  uint16_t kill_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(kill_count);
  }
};

// Draws the reward at a dungeon's end.
struct CSDrawFubenAwardAsk : ClientMessage<CSDrawFubenAwardAsk, 20, 15> {
  int32_t fuben_id = 0;
  int8_t draw_type = 0;  // A FuBenDrawType.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, draw_type);
  }
};

// The player is inside a material dungeon.
struct SCIntoMaterialFBDataInfo : ServerMessage<SCIntoMaterialFBDataInfo, 20, 16> {
  int32_t fuben_id = 0;
  int32_t fuben_type = 0;
  uint32_t restTime = 0;  // Seconds left.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, fuben_type, restTime);
  }
};

// Sweeps a material dungeon, or draws the reward of a sweep.
struct CSFastCompleteFuBenReq : ClientMessage<CSFastCompleteFuBenReq, 20, 17> {
  int32_t fuben_id = 0;
  int32_t operatorType = 0;  // 1 sweeps, 2 draws.
  int32_t awardReat = 0;     // The FuBenDrawType of a draw, else 0.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, operatorType, awardReat);
  }
};

// The result of a sweep or of its draw.
struct SCFastCompleteFuBenRet : ServerMessage<SCFastCompleteFuBenRet, 20, 17> {
  uint16_t fuben_id = 0;
  uint16_t rest_times = 0;
  uint16_t isFastCompleteFuBen = 0;  // The dungeon whose sweep awaits its draw; 0 for none.

  template <class IO>
  void Fields(IO& io) {
    io(fuben_id, rest_times, isFastCompleteFuBen);
  }
};

// Closes the guild window on the way into a guild dungeon.
struct SCGEnterFubenReq : ServerMessage<SCGEnterFubenReq, 20, 18> {};

using FubenMessages =
    MessageList<CSGEnterFubenReq, CSExitFubenAsk, SCFuBenExit, CSGetFubenEnterInfo, SCFuBenEnterInfo,
                SCFuBenEnterTimers, SCFuBenKillMonsterInfo, CSDrawFubenAwardAsk, SCIntoMaterialFBDataInfo,
                CSFastCompleteFuBenReq, SCFastCompleteFuBenRet, SCGEnterFubenReq>;

}  // namespace ostrel
