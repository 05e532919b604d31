#pragma once

#include "protocolcommon/protocol/ExploreMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The treasure hunt (system 36) of the table server/config/treasure/DmkjCfg: a draw of kind k pays its ingots
// (kind 1 its item instead, when the bag holds it) and puts `num` bound prizes, drawn by a seeded generator
// from the first library's show for the role's profession, into the role's warehouse of 520 cells, for 10
// points a prize (ACTOR_AUTH_SCORE and the treasure points, both in the store). The warehouse moves to the
// bag as far as the bag has room; the points shop sells its rows to their profession, sex and open day
// ("job", "sex", "openServerDay") for the count times their points (the shops' price rule, Price.h; a row's
// needItem too, and then one piece); recycling, by a "recycle" row offered that day, turns the warehouse's
// equipment within its level and circle into 5 points each; quick use spends the warehouse's experience
// jades (item/ExpJadeConfig) for what a full jade gives at its first extraction, by the level table. Refusals
// are told as tips, too few ingots as SCSendNotEnough. A CSIntegralExchangeBagReq with the count 0, which no purchase sends, goes on to the score
// exchange's handler when it was added before (AddScoreExchangeHandlers).
//   game/explore/seed {seed}  the draws from now on follow this seed
void AddExploreHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
