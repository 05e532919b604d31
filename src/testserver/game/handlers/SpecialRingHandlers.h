#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The special rings (server/config/Equip/SpecialRingConfig): CSSpecialRingUpLevel wears the first ring of an
// empty slot (15 the left, 16 the right) or replaces the worn one by the next of its chain, for the next
// row's bound coins (coins for what they lack, Price.h) and ring material in one transaction; the new ring is
// told with SCOneEquip. Too little money is told as SCSendNotEnough, any other refusal as a tip.
void AddSpecialRingHandlers(Game& game);

}  // namespace ostrel::testserver
