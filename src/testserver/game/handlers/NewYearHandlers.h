#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The New Year event, from the table's start to its end on the server's calendar: a role entering while it
// runs is told all its blocks; CSNewYearActInfo answered with the blocks of a type or all; CSReqNewYearAct
// claims the login gift (from its level), a recharge tier reached by the ingots recharged during the event,
// buys a gift pack once for its price, claims a race tier reached by the ingots spent during the event (the
// spending ledger), or smashes eggs: one free smash a server day, the others for their ingots, the prizes
// drawn by a generator seeded by the role and its draws (SCHitEggsAwardList of the egg kind). Each role's
// part is kept in the store.
//   game/events/new_year_role {role, scripted: [prize...]}  the next prizes drawn
void AddNewYearHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
