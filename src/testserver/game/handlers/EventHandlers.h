#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The common operating activity (server/config/activity/CommonActConfig), set by the operator through test
// control and kept in the store: its state (SCCommonActStateInfo, end time and open flags) goes to every role
// on entering and whenever it is set, with the blocks of every open type while it runs and again at the
// server's midnight; CSReqCommonAct is answered with the blocks of the asked types that the
// flags open. CSReqCommonActOption claims a recharge tier (the ingots of the payments credited while it
// runs), an online tier (the seconds online today reached, counted while the role is in the world and anew
// each server day), buys goods on offer (within their limit, for their "price" in the money of their "type"
// by the shops' price rule of Price.h, into the bag) or refreshes them for "refreshYb" ingots; the goods are
// "limitCount" rows taken in turn and renewed free at "refreshTime". Each is answered with the changed block; refusals with a tip. Each role's progress is kept
// in the store.
//   game/events/operate {end_time, flags}  the event (end in server short time, 0 for none), told at once
//   game/events/operate_role {role, offer: [index...]}  -> the role's record
void AddEventHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
