#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The server revelry: SCServerRevelryState on entering and whenever it is set, with every block while it
// runs; CSReqServerRevelryInfo is answered with the asked type's blocks (0: all). CSReqServerRevelryOperator
// exchanges a boss-collect row's items for its prize, claims an online row (today's online seconds at its
// "onlineTime", counted while the role is in the world, anew each server day), a single-recharge row (one
// credited payment at its "yuanbao") or an accumulated row (the payments credited while it runs at its
// "yuanbao"), or buys the discount gift on offer on the event's discount day for its ingots, which puts the
// next gift on offer. Each is answered with the changed block; refusals are logged. Kept in the store.
//   game/events/server_revelry {state, end_time, discount_day}  the event (end in server short time), told at
//                                                               once
//   game/events/server_revelry_role {role, discount_index}  -> the role's record
void AddServerRevelryHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
