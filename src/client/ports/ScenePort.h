#pragma once

#include "client/ports/Port.h"

namespace ostrel {

// The scene, its map and the main role in it.
class ScenePort : public Port<ScenePort> {
 public:
  virtual int GetSceneId() const { return 0; }

  // Asks for a teleport of a TelePort kind.
  virtual void FlyTo(int /*kind*/, int /*value_1*/, int /*value_2*/) {}

  // Ends the main role's walk and drops its path and its pending orders.
  virtual void StopMainRoleMove() {}

  // Has the main role go on with its escort, if it has one.
  virtual void ContinueEscort() {}
};

}  // namespace ostrel
