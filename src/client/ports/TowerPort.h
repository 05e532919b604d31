#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The monster tower.
class TowerPort : public Port<TowerPort> {
 public:
  // The highest floor cleared; 0 before any tower information has arrived.
  virtual int GetMaxTowerFloor() const { return 0; }
};

}  // namespace ostrel
