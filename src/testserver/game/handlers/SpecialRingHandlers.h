#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The special rings (server/config/Equip/SpecialRingConfig): CSSpecialRingUpLevel wears the first ring of an
// empty slot (15 the left, 16 the right) or replaces the worn one by the next of its chain, for the next
// row's bound coins and ring material (item 1227) in one transaction; the new ring is told with SCOneEquip.
// Every refusal is logged and answered with nothing.
void AddSpecialRingHandlers(Game& game);

}  // namespace ostrel::testserver
