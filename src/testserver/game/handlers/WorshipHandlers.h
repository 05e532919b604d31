#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/CastleWarHandlers.h"

namespace ostrel::testserver {

// The worship of the castellan (server/config/activity/WorshipMonarchCfg), kept in the store: a
// voter starts at star level 1 and casts MaxVoteCount votes at most, each adding its star level's poll_num to
// the supporting or opposing ballots; a re-roll (while votes are left) draws a new star level by the rows'
// prob with a seeded generator, for the first MonarchRenovateConsmue count of bound coins; only the castellan
// draws the award, the base MonarchGiveAward grown by the supporting share. Refusals are logged and answered
// with nothing.
//   game/worship/seed {seed}   the re-rolls from now on follow this seed
//   game/worship/state {role}  -> {star_num, vote_count, monarch_draw_count, support_vote_num,
//   oppose_vote_num}
void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan);

}  // namespace ostrel::testserver
