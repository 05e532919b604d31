#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The daily vitality (server/config/activity/LivenessActivityCfg), each role's day kept in the store:
// CSActivenessActivityReq 1 answers SCVitalityAcitivityInfromation 1 (claimed grades, points, completions), 3
// answers 3 (the icon's state), 2 claims a reached grade once for its items and answers 2 (a refusal with the
// server's tip). A task done counts up to its limitTimes for its score, told as a 1 that carries every task's
// completions, and the guild donation task also as a 4; the server's new day tells every role in the world
// its 1 of zeros. The sign-in, the guild donation, the strengthening, the escort, a daily quest and a
// calendar activity joined (Game::deed_done), a paid order (the daily recharge), a kill of one of the
// personal-boss task's bosses or of another boss of the boss hall, a material dungeon passed (the table's
// material dungeons in id order do the five dungeon tasks), a tower floor won (fmg) and a brave checkpoint
// cleared (mayasd) do their tasks.
//   game/vitality/task {role, tag, times}  a task that play does not do was done that many more times; one
//                                          that play does is refused
void AddVitalityHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
