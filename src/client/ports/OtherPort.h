#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// What shared code needs of the server's orders and counters that belong to no single feature: the server's
// calendar.
class OtherPort : public Port<OtherPort> {
 public:
  // The days since the server opened, as the server counts them: 0 until it has told them.
  virtual int GetOpenServerDays() const { return 0; }
};

}  // namespace ostrel
