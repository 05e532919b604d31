#pragma once

#include <memory>
#include <vector>

#include "client/config/SceneConfig.h"

namespace ostrel {

class GameScene;
class Node;

// The doors of the current scene as the world shows them: at each door's tile a turning gate on the ground
// with the name of the scene it leads to, so that a player sees where a door stands without the map window.
// A door marked hidden works but shows nothing, as on the map.
class DoorMarks {
 public:
  DoorMarks() = default;
  DoorMarks(const DoorMarks&) = delete;
  DoorMarks& operator=(const DoorMarks&) = delete;
  ~DoorMarks() { Clear(); }

  // Replaces the marks by those of a scene's doors, in the scene's ground group.
  void Show(GameScene& core_scene, const std::vector<SceneDoor>& doors);
  // Takes every mark out of the world.
  void Clear();

  // The marks shown, in the order of the scene's doors.
  const std::vector<std::shared_ptr<Node>>& Marks() const { return marks_; }

 private:
  std::vector<std::shared_ptr<Node>> marks_;
};

}  // namespace ostrel
