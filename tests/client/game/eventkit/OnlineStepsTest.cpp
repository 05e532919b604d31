/*
 * Checks how online time turns into claimable steps and then into rows with a button.
 * CountOnlineSteps compares each step with the block's online seconds at a device time and with
 * its flag. OnlineClaimRows turns such rows into a state, a picture and a press callback.
 */
#include "client/game/eventkit/OnlineSteps.h"

#include <gmock/gmock.h>

#include "client/game/eventkit/OnlineClaimRows.h"

namespace ostrel {
namespace {

// A type local to this test, so CountOnlineSteps has to accept a caller's own step type.
// onlineTime is in seconds.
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
  // For example, 59 seconds at stamp 1000 are 60 at 1001, which reaches the first step. With 900
  // seconds and the single flag 0, all three steps are reached but only the first has a flag,
  // giving 1.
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

// A step without a flag in the block shows as taken, as one whose flag is not 0 does.
TEST(OnlineStepsTest, AStepsRowIsUnreachedClaimableOrTaken) {
  // Indexes count from 1, so index 3 reads flag 1, index 4 reads flag 2 and index 5 has none.
  // Index 4 shows that a taken step stays taken even at 0 seconds online.
  const OnlineBlock block{.flag_list = {0, 0, 1, 2}};
  const struct {
    int index;
    int64_t now_online, step_time;
    const OnlineBlock* block;
    ClaimState state;
  } cases[] = {
      {1, 59, 60, &block, ClaimState::Unreached},  {1, 60, 60, &block, ClaimState::Claimable},
      {2, 600, 60, &block, ClaimState::Claimable}, {3, 600, 60, &block, ClaimState::Claimed},
      {4, 0, 60, &block, ClaimState::Claimed},     {5, 600, 60, &block, ClaimState::Claimed},
      {1, 600, 60, nullptr, ClaimState::Claimed},
  };
  for (const auto& c : cases) {
    std::vector<int> claimed;
    const std::vector<ClaimRow> rows = OnlineClaimRows(
        {{.onlineTime = static_cast<int>(c.step_time), .index = c.index, .nowOnlineTime = c.now_online}},
        c.block, [](int index) { return "online_" + std::to_string(index); },
        [&claimed](int index) { claimed.push_back(index); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].state, c.state) << c.index << " at " << c.now_online;
    EXPECT_EQ(rows[0].picture, "online_" + std::to_string(c.index));
    // Pressed in every state: the row passes its index on even when unreached or taken, so the
    // state does not block the callback.
    rows[0].press();
    EXPECT_EQ(claimed, std::vector<int>{c.index});
  }
}

}  // namespace
}  // namespace ostrel
