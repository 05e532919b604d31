/*
 * Checks the purchase-limit text over a table of limits and bought counts.
 */
#include "client/game/shop/GoodsFace.h"

#include <gtest/gtest.h>

#include "support/TestUi.h"

namespace ostrel::test {
namespace {

TEST(GoodsFaceTest, ThePurchasesLeftCountDownToSoldOutAndShowNothingWithoutALimit) {
  TestUi ui;
  // Buying past the limit, 2 of 1, still reads as sold out; a missing limit gives empty text,
  // unlike 0.
  const struct {
    std::optional<int> limit;
    int bought;
    std::string text;
  } cases[] = {
      {3, 0, "限购3次"}, {3, 2, "限购1次"}, {3, 3, "已售罄"},
      {1, 2, "已售罄"},  {0, 0, "已售罄"},  {std::nullopt, 5, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PurchasesLeftText(c.limit, c.bought), c.text) << c.limit.value_or(-1) << " " << c.bought;
}

}  // namespace
}  // namespace ostrel::test
