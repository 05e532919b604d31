#pragma once

#include <memory>

#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {

// The big emote a role shows over its head: one of the face picker's big emotes (group 1, numbers 1 to 34)
// is broadcast to the role's own client and to those who see the role; anything else is refused with a tip.
void AddBigFaceHandlers(Game& game, std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
