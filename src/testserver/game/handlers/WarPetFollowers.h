#pragma once

#include <memory>

#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The war pet that fights for a role (WarPets.h) stands in the role's scene as a pet of the role
// (EntityType::Pet, owned by the role's object, named and shaped by its table row), seen by everyone near as
// a monster is. It comes with the role into the world and into every scene, and goes when the role leaves or
// its pet stops fighting (told by strength_changed). While it stands more than FOLLOW_STEPS steps from its
// role it steps after it; a role out of its sight in the same scene (a teleport) finds it beside it again.
void AddWarPetFollowers(Game& game, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
