#include "client/utils/FpsSampleUtil.h"

#include <gmock/gmock.h>

#include <vector>

#include "support/Kernel.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double SLOW = 0.25;      // Every such frame is one measurement and one sample.
constexpr double FAST = 1.0 / 64;  // Exact in binary, so that no limit is missed by rounding.

class FpsSampleUtilTest : public testing::Test {
 protected:
  FpsSampleUtilTest() {
    sampler.SetLowFpsWarnCallback([this](double share) { warnings.push_back(share); });
    sampler.SetCancleLowFpsWarnCallback([this] { ++withdrawals; });
    sampler.SetFpsSampleInvalid(true);
  }

  test::Kernel kernel;
  FpsSampleUtil sampler;
  std::vector<double> warnings;
  int withdrawals = 0;
};

TEST_F(FpsSampleUtilTest, AGoodRateIsMeasuredAndLeftAlone) {
  EXPECT_EQ(sampler.GetFps(), 0);
  kernel.RunFor(25, FAST);
  EXPECT_EQ(sampler.GetFps(), 64);
  EXPECT_THAT(warnings, IsEmpty());
  EXPECT_EQ(withdrawals, 0);
}

TEST_F(FpsSampleUtilTest, WarnsAfterEverySlowWindowAndWithdrawsTenSecondsLater) {
  kernel.RunFor(10, SLOW);
  EXPECT_THAT(warnings, IsEmpty());
  kernel.RunFor(10.5, SLOW);
  EXPECT_THAT(warnings, ElementsAre(1, 1));

  kernel.RunFor(9.5, FAST);
  EXPECT_EQ(withdrawals, 0);
  kernel.RunFor(1, FAST);
  EXPECT_EQ(withdrawals, 1);
  kernel.RunFor(20, FAST);
  EXPECT_EQ(withdrawals, 1);
}

TEST_F(FpsSampleUtilTest, OneLowSampleInFiveIsTheLimit) {
  // A window that opens with two and a half slow seconds holds 10 low samples of 48, with one frame less 9.
  kernel.RunFor(2.25, SLOW);
  kernel.RunFor(14, FAST);
  EXPECT_THAT(warnings, IsEmpty());
  kernel.RunFor(2.5, SLOW);
  kernel.RunFor(8, FAST);
  EXPECT_THAT(warnings, ElementsAre(testing::DoubleNear(0.21, 0.01)));
}

TEST_F(FpsSampleUtilTest, SwitchingOffDiscardsTheWindowButKeepsTheWarning) {
  kernel.RunFor(19, SLOW);
  sampler.SetFpsSampleInvalid(false);
  kernel.RunFor(30, FAST);
  EXPECT_EQ(withdrawals, 0);

  sampler.SetFpsSampleInvalid(true);
  kernel.Step(FAST);
  EXPECT_THAT(warnings, ElementsAre(1));
  EXPECT_EQ(withdrawals, 1);
}

}  // namespace
}  // namespace ostrel
