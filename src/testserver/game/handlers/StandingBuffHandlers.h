#pragma once

#include "testserver/game/Game.h"
#include "testserver/game/handlers/CastleWarHandlers.h"

namespace ostrel::testserver {

// The buffs that stand for a standing state of the role, each untimed in a group of its own, told to its
// player (SCAddBuff) at entry and when the state begins, and taken back (SCDelBuff) when it ends:
//   45 while the VIP grade is above 0;          46 while the role is in a guild;
//   47 while its boss soul has a grade;         49 while it has reincarnated;
//   38 while it is the castellan;               40 while it is another member of the castellan's guild;
//   41 while it is the first of the warriors' level ranking, 42 of the mages';
//   93 (newbie protection, of buff type 93) while it is below level 50 in the peaceful attack mode.
// The states are the role's attributes, kept in the store; the castellan is asked of the castle war.
void AddStandingBuffHandlers(Game& game, CastellanQuery castellan);

}  // namespace ostrel::testserver
