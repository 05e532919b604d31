#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "testserver/game/scene/Scene.h"

namespace ostrel::testserver {

// The monsters that come back after they died, as a world's monsters do: each one again where it first
// stood, with all its hit points, `respawn_ms` after its death.
class Respawns {
 public:
  // Nothing for an object that does not come back.
  void Died(int scene_id, const SceneObject& object, int64_t now_ms);
  // The objects whose time has come, each with its scene, taken off the list.
  std::vector<std::pair<int, SceneObject>> Due(int64_t now_ms);

 private:
  struct Pending {
    int64_t at_ms = 0;
    int scene_id = 0;
    SceneObject object;
  };
  std::vector<Pending> pending_;
};

}  // namespace ostrel::testserver
