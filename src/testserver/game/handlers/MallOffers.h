#pragma once

#include <optional>

#include "engine/base/Json.h"
#include "testserver/game/Price.h"

namespace ostrel::testserver {

class World;

// The mall's offers: the rows of the first entry of the store classes common, equip, stuff and augment
// (server/config/store/classes), searched in that order and each in its table order.

// The offer of a buy id; null when none has it.
Json MallOffer(World& world, int buy_id);

// The first offer of an item, the one whose price its players are shown; null when the mall sells none.
Json MallOfferOfItem(World& world, int item_id);

// What one purchase of an offer costs: its first price entry, of a money kind with a balance and a whole
// amount; none otherwise.
std::optional<Price> MallUnitPrice(const Json& offer);

}  // namespace ostrel::testserver
