#pragma once

#include <cstdint>

#include "protocolcommon/AttrTable.h"
#include "protocolcommon/MsgAdapter.h"

// Values that many messages carry. A message keeps what depends on the client's clock as it travels, so the
// server can use the same class; its handler turns it into the client's terms with the functions below.
// The larger shared records are in the folder `records`.
namespace ostrel {

inline constexpr int64_t MINI_TIME_BASE = 1262275200;    // 2010-01-01 00:00 UTC+8.
inline constexpr int64_t SERVER_TIME_BASE = 1451577600;  // 2016-01-01 00:00 UTC+8.

// Seconds that are left; 0 or less means no countdown.
struct Countdown {
  int32_t seconds = 0;

  template <class IO>
  void Fields(IO& io) {
    io(seconds);
  }
};

// The same in milliseconds.
struct MsCountdown {
  int32_t milliseconds = 0;

  template <class IO>
  void Fields(IO& io) {
    io(milliseconds);
  }
};

// Seconds since SERVER_TIME_BASE in the lower 31 bits.
struct ServerUnixTime {
  uint32_t raw = 0;

  // Earlier times become the base.
  static ServerUnixTime FromUnix(int64_t unix_time);

  template <class IO>
  void Fields(IO& io) {
    io(raw);
  }
};

// One entry of a list of attribute changes.
struct AttrChange {
  uint8_t index = 0;  // An OBJ_ATTR slot, possibly one this client does not know.
  double value = 0;

  void Fields(MsgAdapter& io);
};

struct AchieveBabge {
  uint16_t babge_id = 0;
  int32_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(babge_id, count);
  }
};

namespace CommonReader {

// The time on the frame clock at which a countdown that arrives at `now_time` ends; no countdown stays as
// sent.
double ReadCD(Countdown countdown, double now_time);
double ReadMsCD(MsCountdown countdown, double now_time);

// Seconds since 1970.
int64_t ReadServerUnixTime(ServerUnixTime time);

// The value of a bonus of a GAME_ATTRIBUTE_TYPE: fractions are sent in ten-thousandths.
double ReadObjBuffAttr(int attr_type, int32_t sent_value);

// For `Fields`: one value by its slot's read type. ACTOR_DIERRFRESHCD is held in Unix seconds.
void ReadObjAttr(MsgAdapter& io, int slot, double& value);

// For `Fields`: the five pairs of attack and defence values.
void ReadBaseAttr(MsgAdapter& io, AttrTable& attr);

}  // namespace CommonReader
}  // namespace ostrel
