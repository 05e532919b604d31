#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/CastleWarHandlers.h"

namespace ostrel::testserver {

// The worship of the castellan (server/config/activity/WorshipMonarchCfg), kept in the store: a voter starts
// at star level 1 and casts MaxVoteCount votes a server day at most, each adding its star level's poll_num to
// the supporting or opposing ballots and giving the level's Award (kind 1 as experience); a re-roll (while
// votes are left) draws a new star level by the rows' prob with a seeded generator, for the first
// MonarchRenovateConsmue count of bound coins, coins paying what they do not cover (too few: SCSendNotEnough); only the castellan draws the award,
// once a server day within MonarchDrawAwardTime: the base MonarchGiveAward grown by the supporting share, in
// ingots (kind 10). A role below the table's levelLimit neither votes nor re-rolls, told the server's tip of
// an activity's level. The server's new day gives every voter its votes back. Other refusals are told as tips.
// The statue gives experience to those who stand by it at its minutes, with their panel (WorshipGathering.h).
//   game/worship/seed {seed}   the re-rolls from now on follow this seed
//   game/worship/star {role, star}  the role's star level from now on, as a re-roll draws one
//   game/worship/state {role}  -> {star_num, vote_count, monarch_draw_count, support_vote_num,
//   oppose_vote_num}
void AddWorshipHandlers(Game& game, ControlRegistry& control, CastellanQuery castellan);

}  // namespace ostrel::testserver
