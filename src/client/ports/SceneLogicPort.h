#pragma once

#include "client/ports/Port.h"

namespace ostrel {

class BaseSceneLogic;

// The rule object of the scene that the player stands in, which the boards ask for their texts.
class SceneLogicPort : public Port<SceneLogicPort> {
 public:
  // Null while there is no scene.
  virtual const BaseSceneLogic* GetSceneLogic() const { return nullptr; }
};

}  // namespace ostrel
