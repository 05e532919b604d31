#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

// The consignment market (system 27), kept in the store: a listing holds an unbound bag item of its seller on
// the market's page (ItemStore::MARKET, which no other feature uses) for a day of the server clock, at a price
// in ingots; a role has at most 10, ended ones included. A running listing is taken back with operation 0, an
// ended one with 1; a purchase of another's running listing moves the item, from the market's page only, and
// the ingots in one transaction. Every refusal is logged and answered 0.
// The world file's "consign_stock" [{bot, item_id, num, price}] keeps each row's ware of a bot on the market
// whenever a player asks for the market list, so that a player alone has listings to buy.
//   game/consign/bot_list {name, item_id, num, price, seconds}  a bot lists a new item -> {series}
//   game/consign/end {role}                                      the role's listings end now
//   game/consign/listings {}                                     -> [{handle, seller, item_id, price,
//   remain}]
void AddConsignHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
