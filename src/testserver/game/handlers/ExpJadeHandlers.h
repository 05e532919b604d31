#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The experience jades (server/config/item/ExpJadeConfig), served before the bag's own use of items: a jade
// used with an option (CSUseItemReq param 1 to 4) within the day's uses, which held month cards raise, gives
// that option's experience of a full jade; an option above the role's VIP grade takes its ingots or is
// refused. The jade, the ingots, the day's use and the experience (by the level rule) are kept together, and
// SCExpJadeDayCount tells the day's uses, as it does at each entry; the uses renew at the server's midnight.
// A refusal answers SCUseItemResult 0 with its reason (too few ingots as SCSendNotEnough). Every other item
// goes to the use served before.
void AddExpJadeHandlers(Game& game);

}  // namespace ostrel::testserver
