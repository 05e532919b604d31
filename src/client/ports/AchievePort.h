#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The achievement window, which hosts the office rank's page.
class AchievePort : public Port<AchievePort> {
 public:
  // Refreshes the office page when the window has it built.
  virtual void FlushOfficePage() {}
};

}  // namespace ostrel
