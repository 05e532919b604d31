#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The item operations of the bag's windows, each checked before anything changes and carried out in one
// transaction: the gift chooser (server/config/item/ItemGiftConfig), equipment recycling for experience
// (EquipRecycleConfig, credited by the level table), the bag shop (store/NPCStore), storage cells for ingots (item/UserDepotCfg) and
// throwing coins away. Prices follow the shops' price rule (Price.h): a bag-shop purchase is one stack of at
// most 65535 pieces, and a price in bound coins takes them first and coins for the rest. Too little money is
// answered with SCSendNotEnough, a full bag with SCBagIsNotEnough, any other refusal (a write the store does not
// take among them) with the server's tip. No
// table prices bag cells, so the bag never grows, and no storage page has a rent. The mall's purchases
// (CSBuyItemFromStore) are the shop's (ShopHandlers.h).
void AddItemOperationHandlers(Game& game);

}  // namespace ostrel::testserver
