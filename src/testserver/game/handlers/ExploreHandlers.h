#pragma once

#include "protocolcommon/protocol/ExploreMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The treasure hunt (system 36) of the table server/config/treasure/DmkjCfg: a draw of kind k pays its ingots
// (kind 1 its item instead, when the bag holds it) and puts `num` bound prizes, drawn by a seeded generator
// from the first library's show for the role's profession, into the role's warehouse of 520 cells, for 10
// points a prize (ACTOR_AUTH_SCORE and the treasure points, both in the store). The warehouse moves to the
// bag as far as the bag has room; the points shop sells its rows for the count times their points (the
// shops' price rule, Price.h; a row's needItem too, and then one piece); recycling turns the warehouse's
// equipment within a level and circle into 5 points each; quick use spends its experience items. Refusals are
// told as tips. A CSIntegralExchangeBagReq with the count 0, which no purchase sends, goes on to the score
// exchange's handler when it was added before (AddScoreExchangeHandlers).
//   game/explore/seed {seed}  the draws from now on follow this seed
void AddExploreHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
