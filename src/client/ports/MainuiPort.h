#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The main screen.
class MainuiPort : public Port<MainuiPort> {
 public:
  // The device's network has changed; a state of 0 reports the game connection as lost.
  virtual void NetStateChanged(int /*net_state*/) {}
};

}  // namespace ostrel
