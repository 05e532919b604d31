#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class Bots;

// The face-to-face trade (system 13). A player asks another by name; a bot that is online answers after its
// answer time as its script says (a refusal is told as SCExchangeRefuse), a player is asked. Items must be unbound bag items and ingots within the balance; a locked side takes no
// more. When both sides are locked and have confirmed, the items and ingots change hands in one transaction,
// or the trade is cancelled with nothing moved and both are told why. Every refusal reaches the player: as the
// request's own answer (an item or an amount not taken) or as a tip. A bot locks and confirms when its
// partner does.
//   game/trade/bot_offer {name, item_id, num, money}  what the bot offers in its next trade; the item is made
//   game/trade/bot_ask {name, role}                   the bot asks the role (by name) to trade
//   game/trade/bot_cancel {name}                      the bot cancels its trade
//   game/trade/gold {name}                            -> {gold}
void AddTradeHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots);

}  // namespace ostrel::testserver
