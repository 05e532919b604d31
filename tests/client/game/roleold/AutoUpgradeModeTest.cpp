#include "client/game/roleold/AutoUpgradeMode.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// The wait before a paced request: the time left until the next allowed send while it lies ahead, else the
// row's own wait, else the default.
TEST(AutoUpgradeModeTest, WaitIsTimeLeftElseRowWaitElseDefault) {
  EXPECT_DOUBLE_EQ(AutoUpgradeMode::WaitBeforeNext(0.5, 10.25, 10.0), 0.25);
  EXPECT_DOUBLE_EQ(AutoUpgradeMode::WaitBeforeNext(0.5, 10.0, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(AutoUpgradeMode::WaitBeforeNext(0.5, 0, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(AutoUpgradeMode::WaitBeforeNext(0, 9.0, 10.0), AutoUpgradeMode::DEFAULT_WAIT);
  EXPECT_DOUBLE_EQ(AutoUpgradeMode::WaitBeforeNext(-1, 0, 10.0), AutoUpgradeMode::DEFAULT_WAIT);
}

}  // namespace
}  // namespace ostrel::test
