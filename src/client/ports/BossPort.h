#pragma once

#include <vector>

#include "client/ports/Port.h"

namespace ostrel {

// What the boss feature knows of a boss that the scenes' maps draw.
struct BossRefresh {
  int scene_id = 0;
  int boss_id = 0;          // The boss's monster id, as the map's boss labels name it.
  double refresh_time = 0;  // Seconds until the boss returns as of `now_time`; 0 while it lives.
  double now_time = 0;      // The frame time of that value (NOW_TIME).
};

// The bosses' waiting times, kept by the boss feature.
class BossPort : public Port<BossPort> {
 public:
  // Every boss the feature has heard of, in no particular order.
  virtual std::vector<BossRefresh> GetSceneBossList() const { return {}; }
  // The monster ids of the bosses of a scene that live now.
  virtual std::vector<int> GetOneSceneBossList(int /*scene_id*/) const { return {}; }
};

}  // namespace ostrel
