#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Json.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// Each role's climb of the monster tower, kept in the store. The best floor starts at the world file's
// tower.max_floor; a role has tower.resets resets (3 without one) and tower.sweeps one-key sweeps (1 without
// one) a day, all of them back at each new day of the server's clock.
class TowerClimbs {
 public:
  struct Climb {
    int current = 0;  // Floors cleared in this climb.
    int best = 0;
    int resets_left = 0;
    int sweeps_left = 0;
    int64_t day = 0;  // The server day (`ServerDayOf`) whose resets and sweeps are left.

    Json ToJson() const {
      return Json::Object({{"current", current},
                           {"best", best},
                           {"resets_left", resets_left},
                           {"sweeps_left", sweeps_left},
                           {"day", day}});
    }
    static Climb FromJson(const Json& record) {
      return {record["current"].AsInt(), record["best"].AsInt(), record["resets_left"].AsInt(),
              record["sweeps_left"].AsInt(), KeptServerDay(record["day"].AsInt64())};
    }
  };

  explicit TowerClimbs(World& world)
      : world_(world), climbs_(world, "role_tower", [&world] {
          return Climb{.best = std::max(0, world.Config()["tower"]["max_floor"].AsInt())};
        }) {}

  // The climb as it stands now: on a new day of the server's clock, with every reset and sweep back.
  Climb Of(uint32_t role_id) {
    Climb climb = climbs_.Of(role_id);
    const int64_t today = ServerToday(world_);
    if (climb.day != today) {
      climb.day = today;
      climb.resets_left = std::max(0, world_.Config()["tower"]["resets"].AsInt(3));
      climb.sweeps_left = std::max(0, world_.Config()["tower"]["sweeps"].AsInt(1));
    }
    return climb;
  }
  // False, logged, when the store cannot take it; then the climb stays as it was.
  bool Keep(uint32_t role_id, const Climb& climb) { return climbs_.Keep(role_id, climb); }
  SCTowerInfo Info(uint32_t role_id) {
    const Climb climb = Of(role_id);
    return {.leaveTimes = climb.sweeps_left,
            .currTowerFloor = climb.current,
            .maxTowerFloor = climb.best,
            .leaveRefreshTimes = climb.resets_left};
  }

 private:
  World& world_;
  KeptStates<Climb> climbs_;
};

}  // namespace ostrel::testserver
