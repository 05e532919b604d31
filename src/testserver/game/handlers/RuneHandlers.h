#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The rune vessels (server/config/item/RuneConfig), kept in the store. CSRuneInfo answers
// SCGetRuneInfo; CSRuneWear takes one rune of the bag stack into its vessel's hole (the rune worn there
// before goes back to the bag, and a full bag refuses the wear) and answers SCRuneWear and SCShowrRuneEffect
// (1 for a vessel's first rune, else 2); CSRuneUpgrade (op type 2) moves the role's ACTOR_RUNE_ESSENCE into
// the vessel up to its level's need, answers SCUpGradeRuneVessel and, on a new level, SCShowrRuneEffect 2;
// CSRuneChangePithy cuts the whole stack into essence, in one write, and answers SCChangePithyResponse. Every
// refusal is told as a tip.
//   game/rune/vessels {role}  -> [{index, level, essence, holes: [{hole, item_id}]}]
void AddRuneHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
