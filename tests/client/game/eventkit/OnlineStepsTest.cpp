#include "client/game/eventkit/OnlineSteps.h"

#include <gmock/gmock.h>

namespace ostrel {
namespace {

struct Step {
  int onlineTime = 0;
  std::vector<Json> award;
};

// Steps of 1, 5 and 10 minutes; the block came at device second 1000 with `seconds` online.
TEST(OnlineStepsTest, AStepIsClaimableOnceReachedWhileItsFlagIs0) {
  const std::vector<Step> steps{{60, {}}, {300, {}}, {600, {}}};
  const struct {
    uint32_t seconds;
    int64_t device_now;
    std::vector<uint8_t> flags;
    int claimable;
  } cases[] = {
      {0, 1000, {0, 0, 0}, 0},   {60, 1000, {0, 0, 0}, 1},  {59, 1001, {0, 0, 0}, 1},
      {299, 1000, {0, 0, 0}, 1}, {300, 1000, {1, 0, 0}, 1}, {600, 1000, {1, 1, 1}, 0},
      {900, 1000, {0}, 1},       {900, 1000, {}, 0},        {60, 500, {0, 0, 0}, 1},
      {0, 1600, {0, 0, 0}, 3},
  };
  for (const auto& c : cases) {
    const OnlineBlock block{.onlineTime = c.seconds, .nowTime = 1000, .flag_list = c.flags};
    const OnlineSteps counted = CountOnlineSteps(steps, block, c.device_now);
    EXPECT_EQ(counted.claimable, c.claimable) << c.seconds << " at " << c.device_now;
    ASSERT_EQ(counted.rows.size(), 3u);
    EXPECT_EQ(counted.rows[2].index, 3);
    EXPECT_EQ(counted.rows[2].onlineTime, 600);
    EXPECT_EQ(counted.rows[0].nowOnlineTime, block.Clock().SecondsAt(c.device_now));
  }
}

}  // namespace
}  // namespace ostrel
