/*
 * Checks that PriceSlot maps money types 0 to 3 to the balance slot each is paid from, and answers
 * nothing for 4 and -1.
 */
#include "testserver/game/PriceMoney.h"

#include <gtest/gtest.h>

#include "protocolcommon/ObjAttr.h"

namespace ostrel::testserver {
namespace {

TEST(PriceMoneyTest, APricesMoneyTypeNamesTheSlotItIsPaidFrom) {
  const struct {
    int money_type;
    std::optional<uint8_t> slot;
  } cases[] = {
      {0, OBJ_ATTR::ACTOR_BIND_COIN}, {1, OBJ_ATTR::ACTOR_COIN}, {2, OBJ_ATTR::ACTOR_BIND_GOLD},
      {3, OBJ_ATTR::ACTOR_GOLD},      {4, std::nullopt},         {-1, std::nullopt},
  };
  // The streamed money type names the failing row.
  for (const auto& c : cases) EXPECT_EQ(PriceSlot(c.money_type), c.slot) << c.money_type;
}

}  // namespace
}  // namespace ostrel::testserver
