#pragma once

#include "client/ports/Port.h"
#include "client/systool/FrameClock.h"

namespace ostrel {

// The server's clock, which the time feature keeps from the heartbeat's answers. Before that feature is made
// the frame clock stands in, as the server's clock itself does before its first answer: shared code that
// counts down (the error dialog too, when the game failed before its controllers were made) keeps counting.
class ServerClockPort : public Port<ServerClockPort> {
 public:
  // Unix seconds.
  virtual double GetServerTime() const { return Status.NowTime; }
};

}  // namespace ostrel
