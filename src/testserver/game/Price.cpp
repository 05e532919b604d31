/*
 * Works out what a purchase costs and which balances it changes. UnitOf and TotalOf turn a table's
 * value and a count into an amount; Payment and Receipt then answer the new balances without
 * touching the role, so the caller must apply them.
 */
#include "testserver/game/Price.h"

#include <cmath>

#include "engine/base/Json.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/Role.h"

namespace ostrel::testserver {

std::optional<int64_t> UnitOf(const Json& value) {
  if (value.IsNull()) return 0;
  const std::optional<double> number = value.IsNumber() ? value.ToNumber() : std::nullopt;
  // A NaN passes both range tests but is unequal to itself, so the last test refuses it.
  if (!number || *number < 0 || *number > static_cast<double>(MAX_AMOUNT) || std::trunc(*number) != *number)
    return std::nullopt;
  return static_cast<int64_t>(*number);
}

std::optional<int64_t> TotalOf(int64_t unit, int64_t count) {
  if (unit < 0 || count < 1 || unit > MAX_AMOUNT) return std::nullopt;
  // Zero is tested first because it cannot divide. At a unit of 3 the largest count is 1431655765,
  // which costs exactly MAX_AMOUNT.
  if (unit != 0 && count > MAX_AMOUNT / unit) return std::nullopt;
  return unit * count;
}

double BalanceFor(const Role& role, int money) {
  const std::optional<uint8_t> slot = PriceSlot(money);
  if (!slot) return 0;
  const double coins = money == BOUND_COINS ? role.attr.Get(OBJ_ATTR::ACTOR_COIN) : 0;
  return role.attr.Get(*slot) + coins;
}

int64_t Shortfall(const Role& role, const Price& price) {
  const double lacking = static_cast<double>(price.amount) - BalanceFor(role, price.money);
  // Rounded up, so that a lack of half a coin counts as 1 and not as enough.
  return lacking > 0 ? static_cast<int64_t>(std::ceil(lacking)) : 0;
}

std::optional<std::vector<AttrChange>> Payment(const Role& role, const Price& price) {
  const std::optional<uint8_t> slot = PriceSlot(price.money);
  if (!slot || price.amount < 0 || Shortfall(role, price) > 0) return std::nullopt;
  const double carried = role.attr.Get(*slot);
  const auto amount = static_cast<double>(price.amount);
  if (carried >= amount) return std::vector<AttrChange>{{*slot, carried - amount}};
  // Only a price in bound coins gets here with enough: the coins pay what the bound coins do not.
  return std::vector<AttrChange>{
      {*slot, 0}, {OBJ_ATTR::ACTOR_COIN, role.attr.Get(OBJ_ATTR::ACTOR_COIN) - (amount - carried)}};
}

std::optional<std::vector<AttrChange>> Receipt(const Role& role, const Price& price) {
  const std::optional<uint8_t> slot = PriceSlot(price.money);
  if (!slot || price.amount < 0) return std::nullopt;
  const double after = role.attr.Get(*slot) + static_cast<double>(price.amount);
  if (after > static_cast<double>(MAX_AMOUNT)) return std::nullopt;
  return std::vector<AttrChange>{{*slot, after}};
}

}  // namespace ostrel::testserver
