#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The achievements, the liveness chests and the medal (server/config/achieve): the finished and claimed flags
// and the event counts of each role, kept in the store. CSAchieveInfoReq answers SCAchieveInfo. Play counts
// the events of its kinds (atoms): a monster killed, a dungeon passed (Game::dungeon_passed), a team joined,
// a friend added, a strengthening, a store purchase and an escort started (Game::deed_done), a level gained
// by experience (Game::levelled_up) and each server day a role enters (a login day); an event with a
// threshold (a condition of paramType 1 and one number) counts once, when the kind's total reaches it (the
// login days, the role's level, the strengthenings, passes and the like so far; kept), any other every time.
// The first login does the login task; a personal, wild or elite boss killed, a material dungeon passed and
// an hour in the world on a server day (over its visits, kept once a minute) their liveness tasks, and a
// guild donation, a store purchase, an escort started, a strengthening, a gem inlaid, a wing feeding, a daily
// quest handed in, a calendar activity joined, a world boss fallen under the role's blows, a vote of the
// worship, a treasure hunt, a wave of the experience dungeon cleared, a tower floor won, a guild stage passed
// and a brave checkpoint cleared theirs (Game::deed_done); an event that reaches an achievement's target
// finishes it (SCAchieveFinishEventtRigger with its count, then SCFinishOneAchieve; a count is told on its
// own only for an unfinished liveness task, the others are read with SCAchieveInfo), and a liveness task
// finished adds its liveness to ACTOR_ACTIVITY_EXP, which finishes the chests whose threshold it reaches. The
// liveness tasks and chests (isDayRefresh) are a server day's: on the next day they are unfinished and
// unclaimed again, their counts and ACTOR_ACTIVITY_EXP zero, told to a role in the world as SCAchieveInfo at
// once, whose login task the new day then does. CSAchieveRewardReq of a finished, unclaimed achievement gives
// its awards (achievement points into ACTOR_ACHIEVE_VALUE) and answers SCAchieveRewardResult 1, else 0.
// CSAchieveUpgradeMedal activates ACTOR_MEDAL_LEVEL at the medal's open level, or raises it one position for
// that position's points and coins (bound coins first) once the role has the position's circle and level.
//   game/achieve/event {role, event_id, times}  an event that play does not count happened that many more
//                                               times; one that play counts is refused
void AddAchieveHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
