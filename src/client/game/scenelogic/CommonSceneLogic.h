#pragma once

#include "client/game/scenelogic/BaseSceneLogic.h"

namespace ostrel {

// The logic of every ordinary scene: the base's rules as they are.
class CommonSceneLogic : public BaseSceneLogic {};

}  // namespace ostrel
