// The price rule the shops share: whole amounts read from their tables, totals that no count can wrap, and a
// payment from the balance that the price's money names.

#include "testserver/game/Price.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/Json.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/Role.h"

namespace ostrel::testserver {
namespace {

// A null cell counts as free, and wholeness goes by value, not spelling: 12.0 reads as 12 while
// 12.5 is refused, not rounded.
TEST(PriceTest, ATablesUnitIsAWholeAmountWithinTheLimitAndNothingElse) {
  const struct {
    const char* table;
    std::optional<int64_t> unit;
  } cases[] = {
      // clang-format off
      {"null", 0},          {"20", 20},         {"12.0", 12},          {"12.5", std::nullopt},
      {"0.4", std::nullopt}, {"-1", std::nullopt}, {"\"20\"", std::nullopt}, {"true", std::nullopt},
      {"4294967295", MAX_AMOUNT}, {"4294967296", std::nullopt}, {"1e300", std::nullopt},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(UnitOf(*Json::Parse(c.table)), c.unit) << c.table;
}

TEST(PriceTest, ATotalIsRefusedForABadCountOrBeyondTheLimitInsteadOfWrapping) {
  // The smallest count whose double passes the limit: 4294967295 / 2 + 1 is 2147483648, and twice
  // that is 4294967296.
  constexpr int64_t HALF = MAX_AMOUNT / 2 + 1;
  const struct {
    int64_t unit;
    int64_t count;
    std::optional<int64_t> total;
  } cases[] = {
      {20, 3, 60},
      {0, INT32_MAX, 0},  // A free row stays free at any count.
      {1, MAX_AMOUNT, MAX_AMOUNT},
      {MAX_AMOUNT, 1, MAX_AMOUNT},
      {2, HALF, std::nullopt},
      {20, INT32_MAX, std::nullopt},
      {INT64_MAX, 2, std::nullopt},
      {3, INT64_MAX, std::nullopt},
      {20, 0, std::nullopt},
      {20, -1, std::nullopt},
      {-1, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TotalOf(c.unit, c.count), c.total) << c.unit << " x " << c.count;
}

// Keys the changes by slot, so their order doesn't matter. A refusal and an empty list both give
// an empty map.
std::map<int, double> Changed(const std::optional<std::vector<AttrChange>>& changes) {
  std::map<int, double> slots;
  for (const AttrChange& change : changes.value_or(std::vector<AttrChange>{}))
    slots[change.index] = change.value;
  return slots;
}

// Bound coins are drained first: a price of 70 takes all 30 of them and 40 of the 50 coins. At 90
// the two together hold 80, so nothing is taken and the shortfall is 10. A price of 0 still lists
// its slot with the balance unchanged, which keeps it distinct from a refusal in the map.
TEST(PriceTest, APaymentTakesThePricesMoneyAndBoundCoinsBeforeCoins) {
  Role role;
  role.attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 30);
  role.attr.Set(OBJ_ATTR::ACTOR_COIN, 50);
  role.attr.Set(OBJ_ATTR::ACTOR_GOLD, 5);
  using Slots = std::map<int, double>;
  const struct {
    Price price;
    Slots after;  // Empty: refused.
    int64_t short_by;
  } cases[] = {
      {{BOUND_COINS, 20}, {{OBJ_ATTR::ACTOR_BIND_COIN, 10}}, 0},
      {{BOUND_COINS, 70}, {{OBJ_ATTR::ACTOR_BIND_COIN, 0}, {OBJ_ATTR::ACTOR_COIN, 10}}, 0},
      {{BOUND_COINS, 90}, {}, 10},
      {{COINS, 50}, {{OBJ_ATTR::ACTOR_COIN, 0}}, 0},
      {{COINS, 60}, {}, 10},  // Bound coins never pay a price in coins.
      {{INGOTS, 5}, {{OBJ_ATTR::ACTOR_GOLD, 0}}, 0},
      {{INGOTS, 0}, {{OBJ_ATTR::ACTOR_GOLD, 5}}, 0},
      {{BOUND_INGOTS, 1}, {}, 1},
      {{7, 1}, {}, 1},  // A kind that no balance holds.
  };
  // One role serves each case, so Payment must only describe the new balances and leave the role
  // as it was.
  for (const auto& c : cases) {
    EXPECT_EQ(Changed(Payment(role, c.price)), c.after) << c.price.money << " " << c.price.amount;
    EXPECT_EQ(Shortfall(role, c.price), c.short_by) << c.price.money << " " << c.price.amount;
  }
}

// A sum that lands on the limit is accepted; one more is refused whole rather than trimmed to fit.
TEST(PriceTest, AReceiptNeverRaisesABalanceBeyondTheLimit) {
  Role role;
  role.attr.Set(OBJ_ATTR::ACTOR_GOLD, static_cast<double>(MAX_AMOUNT - 1));
  EXPECT_EQ(Changed(Receipt(role, {INGOTS, 1})),
            (std::map<int, double>{{OBJ_ATTR::ACTOR_GOLD, static_cast<double>(MAX_AMOUNT)}}));
  // Compared without Changed, which would hide the difference between a refusal and an empty list.
  EXPECT_EQ(Receipt(role, {INGOTS, 2}), std::nullopt);
  EXPECT_EQ(Receipt(role, {7, 1}), std::nullopt);
}

}  // namespace
}  // namespace ostrel::testserver
