#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The second operating activity: SCOPerateTwoState on entering and whenever it is set, with every block while
// it runs, and every block anew at the server's midnight; CSOperateTwoAct is answered with the asked type's
// blocks. CSReqOperateTwo claims the login gift, the daily recharge reward (today's credited payments at
// "limitCount"), a continuous-recharge day (the grade's amount paid on that many server days, counted from
// the payments credited while it runs) or the consumption reward, buys fashion goods (within a row's optional
// "limitCount") or the next level of a gift pack for ingots, or exchanges a boss-collect row's items for its
// prize. The consumption and its ranking are the ingots the world's roles spent since the event was turned on
// (the spending ledger's). Kept in the store.
//   game/events/operate_two {end_time, state}  the event (end in server short time), told at once
//   game/events/operate_two_role {role, login_claimed, daily_claimed}  -> the role's record
void AddOperateTwoHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
