#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The war pets (server/config/monster/PetConfig), one roster per role kept in the store, every pet locked at
// first. CSGetMarsList answers SCMarsList; CSSetMarsState activates a locked pet once one of its conditions
// holds (taking the ingots of a held ingot condition), sends a resting pet to fight (the one fighting before
// rests; past the free fights for the row's ingots) or rests a fighting one, each change told in
// SCMarsUpdate and told to strength_changed (the fighting pet's attr counts for the role, RoleAttributes.h,
// and it stands beside the role, WarPetFollowers.h).
void AddMarsHandlers(Game& game);

}  // namespace ostrel::testserver
