#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The open-server activities: the open types (all on a new store) told at entry with the opening's
// midnight; CSGetOpenServerActivityData answered with the type's block (the time left to its last day, the
// day, the rank among the world's roles); CSOpenServerActivityOperator buys a gift pack's next stage for its
// ingots, claims a competition grade reached while places are left, a boss group's reward once its bosses
// are killed, or the consolation reward once enough is spent; CSGetOpenServerActivityRankData answered with
// the world's roles by the ranked value (level and circle, wing level, the worn rune's and pearl's steps along
// their chains, the sum of the strengthening levels, battle power). Operations are served on the days of
// their type. A hunt boss is marked killed when the role strikes it down on the hunt's days. The red dot's
// counts (boss groups to draw, grades to claim, the consolation reward) go out as their types' blocks at
// entry and whenever they move. The consumption ranking pays its ten places once its days are over; the
// imperial city's "awards" go to each member of the guild that wins a castle war on its days, once.
//   game/open_server/types {types: [type...]}  the open types, told at once
void AddOpenServerHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
