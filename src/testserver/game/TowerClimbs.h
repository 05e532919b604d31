#pragma once

#include <cstdint>
#include <map>

#include "client/protocolcommon/protocol/ChallengeMessages.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// Each role's climb of the monster tower, kept while the server runs. The best floor starts at the world
// file's tower.max_floor; a role has tower.resets resets (3 without one).
class TowerClimbs {
 public:
  struct Climb {
    int current = 0;  // Floors cleared in this climb.
    int best = 0;
    int resets_left = 0;
  };

  explicit TowerClimbs(World& world) : world_(world) {}

  Climb& Of(uint32_t role_id) {
    const auto [found, added] = climbs_.try_emplace(role_id);
    if (added) {
      found->second.best = std::max(0, world_.Config()["tower"]["max_floor"].AsInt());
      found->second.resets_left = std::max(0, world_.Config()["tower"]["resets"].AsInt(3));
    }
    return found->second;
  }
  SCTowerInfo Info(uint32_t role_id) {
    const Climb& climb = Of(role_id);
    return {
        .currTowerFloor = climb.current, .maxTowerFloor = climb.best, .leaveRefreshTimes = climb.resets_left};
  }

 private:
  World& world_;
  std::map<uint32_t, Climb> climbs_;
};

}  // namespace ostrel::testserver
