#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The flash sale (server/config/activity/FlashsaleConfig) runs by the calendar of the world's "flash_sale"
// ({open_days, start: seconds after midnight, seconds}) on the server clock. Its state goes as SCLimitShopState
// to every role on entering and to the world when a sale starts or ends, with the role's goods as
// SCLimitShopInfo while it runs. Then CSLimitShopRep asks for the goods ("limitCount" rows drawn by "prob",
// drawn anew for each sale and at the free refresh), buys one (within its "limitCount", for its "price" in
// the money of its "type", into the bag, by the shops' price rule of Price.h) or refreshes them for
// "refreshYb" ingots; each is answered with SCLimitShopInfo, a refusal with a tip too. Each role's goods and
// purchases are kept in the store.
//   game/flash_sale/goods {role}            -> [{index, count}]
void AddFlashSaleHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
