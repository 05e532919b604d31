#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The wardrobe (server/config/wordrobe/WordrobeConfig), kept per role in the store: using a
// fashion's item (used up as any item) adds the fashion, for its kind's "seconds" in the world file's items
// or for good, and a fashion owned already refuses the use (SCUseItemResult 0); wearing and taking off a
// weapon or clothes fashion, which puts its look (the kind's "shape", else the item id) into
// ACTOR_WEAPON_APPEARANCE or ENTITY_MODEL_ID, told to the players of the role's scene, and gives the role its
// own look back; upgrading one into the next fashion of its list. Other items go to the use served before.
void AddWardrobeHandlers(Game& game);

}  // namespace ostrel::testserver
