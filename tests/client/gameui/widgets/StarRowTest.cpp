#include "client/gameui/widgets/StarRow.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The highest star goes out at once, each lower one a count-th of a second after the one above it.
TEST(StarRowTest, TheHighestStarGoesOutFirstAndTheLowestLast) {
  const struct {
    int k, count;
    double delay;
  } cases[] = {
      {5, 5, 0}, {4, 5, 0.2}, {1, 5, 0.8}, {10, 10, 0}, {9, 10, 0.1}, {1, 10, 0.9}, {1, 1, 0}, {1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(StarRow::PutOutDelay(c.k, c.count), c.delay) << c.k << " of " << c.count;
}

}  // namespace
}  // namespace ostrel
