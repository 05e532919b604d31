#pragma once

#include "client/game/common/BaseController.h"
#include "client/ports/TowerPort.h"

namespace ostrel {

struct SCTowerInfo;

// Holds the place of the tower controller with the one thing others need: the highest floor cleared, from
// the tower information message.
class StandInTower : public BaseController, public TowerPort {
 public:
  StandInTower();

  int GetMaxTowerFloor() const override { return max_tower_floor_; }

 private:
  void OnTowerInfo(const SCTowerInfo& info);

  int max_tower_floor_ = 0;
  TowerPort::Binding binding_{*this};
};

}  // namespace ostrel
