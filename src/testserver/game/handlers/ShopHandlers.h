#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// Buying from the store classes (server/config/store/classes/common, equip, stuff, augment: the items of the
// first entry) at the offer's first price times the count, by the shops' price rule (Price.h): coins pay what
// bound coins do not, too little money is told as SCSendNotEnough, and a count whose pieces pass one stack
// (16 bits) or whose total passes what a balance holds is refused with a tip. Bought with auto_use, an item that gives something when used (its
// "soul" or "stuff" in the world file's item kinds, Items.h UseGains) gives it at once; anything else goes
// into the bag. Answered
// with SCReplyBuyItemResult, 0 for every refusal. A row with "singleBuyLimit" sells that many purchases to a
// role (counted in the store, told as SCShopBuyOneData, and all of them as SCShopBuyData on entering); one
// purchase gives "buyOnceCount" pieces. The recharged ingots waiting for a role are those of its paid orders
// (Game::bank_recharge, told to its client at once as SCIssuePCanWithdrawIngotNum) or set by control, kept
// in the store, told on CSInquireCanExtractIngot and drawn into its ingots by CSWithdrawIngotReq (none beyond
// what waits; a refusal is told with a tip and the count that waits). SCFirstLoginToday goes to a role on its
// first entry of each server day.
//   game/shop/withdrawable {role, count}  the ingots waiting for the role
void AddShopHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
