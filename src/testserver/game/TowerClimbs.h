#pragma once

#include <algorithm>
#include <cstdint>

#include "protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Json.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// Each role's climb of the monster tower, kept in the store. The best floor starts at the world file's
// tower.max_floor; a role has tower.resets resets (3 without one).
class TowerClimbs {
 public:
  struct Climb {
    int current = 0;  // Floors cleared in this climb.
    int best = 0;
    int resets_left = 0;

    Json ToJson() const {
      return Json::Object({{"current", current}, {"best", best}, {"resets_left", resets_left}});
    }
    static Climb FromJson(const Json& record) {
      return {record["current"].AsInt(), record["best"].AsInt(), record["resets_left"].AsInt()};
    }
  };

  explicit TowerClimbs(World& world)
      : climbs_(world, "role_tower", [&world] {
          return Climb{.best = std::max(0, world.Config()["tower"]["max_floor"].AsInt()),
                       .resets_left = std::max(0, world.Config()["tower"]["resets"].AsInt(3))};
        }) {}

  const Climb& Of(uint32_t role_id) { return climbs_.Of(role_id); }
  // False, logged, when the store cannot take it; then the climb stays as it was.
  bool Keep(uint32_t role_id, const Climb& climb) { return climbs_.Keep(role_id, climb); }
  SCTowerInfo Info(uint32_t role_id) {
    const Climb& climb = Of(role_id);
    return {
        .currTowerFloor = climb.current, .maxTowerFloor = climb.best, .leaveRefreshTimes = climb.resets_left};
  }

 private:
  KeptStates<Climb> climbs_;
};

}  // namespace ostrel::testserver
