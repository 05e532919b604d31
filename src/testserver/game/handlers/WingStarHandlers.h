#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The older, star-based wings (server/config/wing/SwingEquipConfig): CSWingActReq puts on the first row's
// wing (ACTOR_SWING_ID, star ACTOR_SWING_EXP 0); CSWingUpGradeReq takes the star's material count and adds
// to the progress, kept per role in the store; a full star moves on, a full star 9 to the next row's wing.
// Both answer SCWingInfo with the progress, or result 0 for a refusal.
//   game/star_wing/refuse_next {role}   the role's next upgrade is refused
//   game/star_wing/progress {role}      -> {progress}
void AddWingStarHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
