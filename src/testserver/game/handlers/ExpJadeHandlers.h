#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The experience jades (server/config/item/ExpJadeConfig), served before the bag's own use of items: the
// experience of a kill fills the first jade of the bag that is not full, up to its capacity (the bag item's
// record carries it); a full jade used with an option (CSUseItemReq param 1 to 4) within the day's uses,
// which held month cards raise, gives that option's experience of a full jade, and one not full is refused;
// an option above the role's VIP grade takes its ingots or is refused. The jade, the ingots, the day's use and
// the experience (by the level rule) are kept together, and SCExpJadeDayCount tells the day's uses, as it
// does at each entry and to everyone in the world at the server's midnight, when the uses renew.
// A refusal answers SCUseItemResult 0 with its reason (too few ingots as SCSendNotEnough). Every other item
// goes to the use served before.
void AddExpJadeHandlers(Game& game);

}  // namespace ostrel::testserver
