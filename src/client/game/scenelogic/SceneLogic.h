#pragma once

#include <memory>

#include "client/game/scenelogic/BaseSceneLogic.h"

// Makes the rule object of a scene, and finds the one that the current scene holds.
namespace ostrel::SceneLogic {

// A dungeon id above 0 gives the logic of its dungeon type (the checkpoint challenge, tower defence, or the
// plain dungeon logic, also for an id that no dungeon list holds); otherwise the common logic for the common
// scene type and the base logic for any other.
std::unique_ptr<BaseSceneLogic> Create(int scene_type, int fb_id);

// The current scene's logic; while there is no scene, a common logic that nobody has entered.
const BaseSceneLogic& Current();

}  // namespace ostrel::SceneLogic
