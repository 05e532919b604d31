#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The happy event (its table's themes), run by the world's calendar or the operator, with its theme and end
// time. CSReqHappyActInfo is answered with the group buy (the price tier the purchases of every player have
// reached, and their count) or the spending race of the theme's material (the role's use of it since the
// event began, and the first of the world's roles); CSReqHappyActOperator buys the tier's goods for its
// discounted ingots, the purchase counted for the world and the role in the same transaction. A refusal is
// told as a tip: no event (该活动未开启), no tier's goods (没有该商品), a bag without room or a store that does not take it
// (背包空间不足); too few ingots as SCSendNotEnough. The race's places go to the first roles that reach them once
// the run ends, owed until they fit, and given as the role enters.
//   game/events/happy {theme, end_time}   sets the event (theme 0: none; end in server short time) -> it
//   game/events/happy_others {count}      group buys made by other players of the world -> the event
void AddHappyActHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
