#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The older title operations (CSTitleReq) over the titles that AddTitleHandlers keeps: INFO answers SCTitle
// with the flags of the owned titles that have not ended (title t as bit t - 1); SELECT wears two of them
// (or 0) in ACTOR_CURNEWTITLE_VALUE, the first in bits 0 to 7, and answers SCTitle again.
void AddOlderTitleHandlers(Game& game);

}  // namespace ostrel::testserver
