#pragma once

#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The month cards (server/config/vip/VipConcCfg, a row per card with its `days`): a card is held while its
// expiry slot (ACTOR_VIP_EXPIRE_TIME, ACTOR_VIP_EXPIRETIME2_VALUE, ACTOR_VIP_EXPIRETIME3_VALUE, server
// mini-time) lies ahead of the clock. CSMonthCardOp buys a card not held (buyNeedYB, from now), renews a held
// one (renewalNeedYB, added to its expiry) or buys all three (the s_ prices), for ACTOR_GOLD ingots with the
// card's BuyGift or renewalGift, in one transaction; too few ingots are answered with SCSendNotEnough. Every
// request and every entry is answered with SCMonthCardState. A card bought or renewed is told by
// Game::month_card_held with the end of the last card the role holds (its title lasts as long).
void AddMonthCardHandlers(Game& game);

}  // namespace ostrel::testserver
