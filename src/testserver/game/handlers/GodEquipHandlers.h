#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The god slots (server/config/GodEquip/GodEquipConfig): a slot's advance level is the advance row of the
// piece worn at slot + 18 (0 for none). CSGodEquipAdvanced type 0 answers the eight levels; type 1 wears the
// slot's next piece for that row's material and coins (bound coins first) in one transaction, told with
// SCOneEquip and the new levels. The strengthen levels (all 0) come at every entry and answer
// CSGodEquipStrengthen. Every refusal, a slot outside 1..8 among them, is logged and answered with nothing.
void AddGodEquipHandlers(Game& game);

}  // namespace ostrel::testserver
