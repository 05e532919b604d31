#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The brave checkpoint's buff items (BraveBuffs), used from the bag: one is used up and its buff starts, or
// runs on for its seconds more, both kept together (SCUseItemResult, then SCAddBuff with the seconds left);
// the role's attributes are worked out anew with it, and again when it ends on the game's clock (SCDelBuff).
// A role that enters is told the buffs that still run. Other items go to the use served before.
void AddBraveBuffHandlers(Game& game);

}  // namespace ostrel::testserver
