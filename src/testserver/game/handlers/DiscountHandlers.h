#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The open-server discount (server/config/activity/OpenServerDiscountCfg): each role buys the day's packs in
// order for their "nowYb" ingots, while the open-server day is at most "openDay". GetInfo answers the role's
// next pack of the day and the end of the last day; a purchase of that pack pays, adds its awards to the bag,
// keeps the next pack in the store and answers the next index. Any other purchase is refused with a tip.
void AddDiscountHandlers(Game& game);

}  // namespace ostrel::testserver
