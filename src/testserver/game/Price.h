#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocolcommon/CommonReader.h"

namespace ostrel {
class Json;
}

// The one price rule of the shops: the mall, the bag shop, the points shop, the open-server discount, the
// flash sale, the event stocks (operating activity, carnival, celebration) and the consignment market. A
// purchase costs the table's unit times the count, in the money its row names, paid from that balance.
// Where the shops differ, they say so at their call: the points shop pays in the treasure points, which no
// money kind names; the discount packs and the stocks' refreshes cost ingots, as their tables name no money
// kind, and a listing the ingots its seller asks. No shop works a discount out: the discounted prices are
// the tables' own ("nowYb", "price" beside "oldPrice").

namespace ostrel::testserver {

struct Role;

// The money kinds that prices name (MoneyType): bound coins, coins, bound ingots, ingots.
inline constexpr int BOUND_COINS = 0;
inline constexpr int COINS = 1;
inline constexpr int BOUND_INGOTS = 2;
inline constexpr int INGOTS = 3;

// The most a purchase may cost and a balance may hold: a balance goes to its player in 32 unsigned bits, so
// a total above it could not be told, and a count that makes one (a hostile count on the wire) is refused.
inline constexpr int64_t MAX_AMOUNT = UINT32_MAX;

// What a purchase costs: a whole amount of one money kind.
struct Price {
  int money = INGOTS;
  int64_t amount = 0;

  bool operator==(const Price&) const = default;
};

// The amount of one purchase as a table gives it: a whole number from 0 to MAX_AMOUNT, 0 when the table
// gives none (a free row). None for a negative, fractional or larger one: the shops sell at whole amounts
// and round nothing, so a table's fraction is refused rather than rounded either way.
std::optional<int64_t> UnitOf(const Json& value);

// The cost of `count` purchases at `unit` each; none when the unit is negative, the count below 1 or the
// total above MAX_AMOUNT, checked before it is multiplied, so that no count wraps it.
std::optional<int64_t> TotalOf(int64_t unit, int64_t count);

// The balance that pays a price of the money kind: for bound coins the bound coins and coins together (the
// client counts them as one balance), for any other kind its own slot; 0 for a kind that no slot holds.
double BalanceFor(const Role& role, int money);

// How much the role lacks to pay the price; 0 when it can.
int64_t Shortfall(const Role& role, const Price& price);

// The balances after paying the price, for Game::SetAttrs; none when the role lacks money or the price's
// kind has no slot. A price in bound coins takes them first and coins for the rest; a price in coins takes
// coins alone, since bound money never stands in for free money.
std::optional<std::vector<AttrChange>> Payment(const Role& role, const Price& price);

// The balance after receiving the price (a seller paid); none when it would pass MAX_AMOUNT or the kind has
// no slot.
std::optional<std::vector<AttrChange>> Receipt(const Role& role, const Price& price);

}  // namespace ostrel::testserver
