#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The war pets (server/config/monster/PetConfig), one roster per role kept in the store, every pet locked at
// first. CSGetMarsList answers SCMarsList; CSSetMarsState activates a locked pet once one of its conditions
// holds (taking the ingots of a held ingot condition), sends a resting pet to fight (the one fighting before
// rests; past the free fights for the row's ingots) or rests a fighting one, each change told in
// SCMarsUpdate.
void AddMarsHandlers(Game& game);

}  // namespace ostrel::testserver
