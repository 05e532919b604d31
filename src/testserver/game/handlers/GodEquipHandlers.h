#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The god slots (server/config/GodEquip/GodEquipConfig): a slot's advance level is the advance row of the
// piece worn at slot + 18 (0 for none). CSGodEquipAdvanced type 0 answers the eight levels; type 1 wears the
// slot's next piece for that row's material and coins (bound coins first, Price.h) in one transaction, told
// with SCOneEquip and the new levels; a piece of another chain worn at the position (the bamboo hat at 23)
// goes back to the bag on the activation, which a full bag refuses (SCBagIsNotEnough). Once every slot holds a
// piece the role shines with the god-equipment effect (ACTOR_GOD_EQUIP_EFFECT_ID, Looks.h), shown to the players
// of its scene. The strengthen levels (all 0) come at every entry and answer
// CSGodEquipStrengthen. Too few coins are told as SCSendNotEnough, every other refusal (a slot outside 1..8
// among them) as a tip.
void AddGodEquipHandlers(Game& game);

}  // namespace ostrel::testserver
