#include "client/game/celebrate/FreshTimeBackoff.h"

#include <gmock/gmock.h>

#include <vector>

namespace ostrel {
namespace {

using testing::ElementsAre;

// The seconds from 0 to `until` at which a stock due at `fresh_time` is asked for.
std::vector<int> Asks(FreshTimeBackoff& backoff, double fresh_time, int from, int until) {
  std::vector<int> asks;
  for (int second = from; second <= until; ++second) {
    if (backoff.ShouldAsk(fresh_time, second)) asks.push_back(second);
  }
  return asks;
}

TEST(FreshTimeBackoffTest, AsksWhenDueThenAfterFiveThirtyAndSixtySecondsAndEveryMinute) {
  FreshTimeBackoff backoff;
  EXPECT_THAT(Asks(backoff, 10, 0, 230), ElementsAre(10, 15, 45, 105, 165, 225));
}

TEST(FreshTimeBackoffTest, ANewRefreshTimeStartsOver) {
  FreshTimeBackoff backoff;
  EXPECT_THAT(Asks(backoff, 0, 0, 20), ElementsAre(0, 5));
  // The new stock is due later: nothing until then, then the same steps again.
  EXPECT_THAT(Asks(backoff, 50, 21, 60), ElementsAre(50, 55));
}

}  // namespace
}  // namespace ostrel
