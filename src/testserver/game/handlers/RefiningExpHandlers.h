#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Experience refining (server/config/item/ExpRefineConfig), kept in the store: the period begins at the start
// of the open-server day when first asked and lasts the table's days on the server's clock (game/clock moves
// it). CSRefiningExpReq of type 0 answers SCGetRefiningExpMsg; type 1 refines once, within the period and the
// day's count, for the next row's ingots, gives the row's experience and answers the new state (the old one
// when refused: too few ingots with SCSendNotEnough, else with the server's tip why).
void AddRefiningExpHandlers(Game& game);

}  // namespace ostrel::testserver
