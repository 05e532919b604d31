#pragma once

#include "client/game/scenelogic/BaseSceneLogic.h"

namespace ostrel {

// The base of the dungeon logics.
class BaseFbLogic : public BaseSceneLogic {};

}  // namespace ostrel
