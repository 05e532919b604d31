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
  struct Pending {
    int64_t at_ms = 0;
    int scene_id = 0;
    SceneObject object;
  };

  // False, with nothing kept, for an object that does not come back.
  bool Died(int scene_id, const SceneObject& object, int64_t now_ms);
  // The objects whose time has come, taken off the list.
  std::vector<Pending> Due(int64_t now_ms);
  // For the scene's undo: the last death kept is forgotten, or a return taken off is put back.
  void DropLast() { pending_.pop_back(); }
  void PutBack(Pending pending) { pending_.push_back(std::move(pending)); }

 private:
  std::vector<Pending> pending_;
};

}  // namespace ostrel::testserver
